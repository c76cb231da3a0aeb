ost_add_fuzzer(text_page_fuzz SOURCES text_page_fuzz.cpp LIBS ost_app)
