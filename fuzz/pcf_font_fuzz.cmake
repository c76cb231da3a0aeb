# The reader lives with the font tool; the fuzz tree builds it on its own.
find_package(ZLIB REQUIRED)
ost_add_fuzzer(pcf_font_fuzz SOURCES pcf_font_fuzz.cpp ${CMAKE_SOURCE_DIR}/tools/fontgen/pcf_font.cpp
               ${CMAKE_SOURCE_DIR}/tools/fontgen/hangul_source.cpp LIBS ZLIB::ZLIB)
target_include_directories(pcf_font_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/tools/fontgen)
