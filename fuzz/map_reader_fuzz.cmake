# The field's ".ZMp" map reader.
ost_add_fuzzer(map_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_reader_fuzz.cpp LIBS ost_field)
