# The SDL backend's MIDI length reader (plain C++, so it builds without SDL).
ost_add_fuzzer(midi_length_fuzz SOURCES midi_length_fuzz.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/sdl/midi_length.cpp LIBS ost_platform)
target_include_directories(midi_length_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/sdl/include)
