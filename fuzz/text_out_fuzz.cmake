ost_add_fuzzer(text_out_fuzz SOURCES text_out_fuzz.cpp LIBS ost_text ost_shell)
