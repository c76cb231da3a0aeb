# The map script's description and person blocks: read a random script.
ost_add_fuzzer(map_script_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_script_fuzz.cpp LIBS ost_field)
