# The script interpreter: load a random script, run each section.
ost_add_fuzzer(script_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/script_fuzz.cpp LIBS ost_script)
