ost_add_fuzzer(qv_decode_fuzz SOURCES qv_decode_fuzz.cpp LIBS ost_app)
