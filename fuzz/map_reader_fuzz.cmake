# The field's ".ZMp" map reader, seeded with the sample world's maps.
ost_add_fuzzer(map_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_reader_fuzz.cpp LIBS ost_field)
target_compile_definitions(map_reader_fuzz PRIVATE
  OST_SEED_WORLDS="${CMAKE_SOURCE_DIR}/build-test/world","${CMAKE_SOURCE_DIR}/build/world")
