# The input script of ostrevane-headless.
ost_add_fuzzer(headless_script_fuzz SOURCES headless_script_fuzz.cpp
               ${CMAKE_SOURCE_DIR}/src/autoplay/headless_script.cpp)
target_include_directories(headless_script_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src/autoplay/include)
