# A battle image bank read into the image table.
ost_add_fuzzer(battle_bank_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/battle_bank_fuzz.cpp LIBS ost_battle)
