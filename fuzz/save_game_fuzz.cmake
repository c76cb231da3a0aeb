# The saved game "Toskmar.sav": the whole-file check and its application.
ost_add_fuzzer(save_game_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/save_game_fuzz.cpp LIBS ost_field)
