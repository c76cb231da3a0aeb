ost_add_fuzzer(bmp_reader_fuzz SOURCES bmp_reader_fuzz.cpp LIBS ost_platform)
