# The battle ground read from "Map.Inf", with the move range and paths over it.
ost_add_fuzzer(map_inf_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_inf_fuzz.cpp LIBS ost_battle)
