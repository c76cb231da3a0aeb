# A whole field frame of the sample town, by day, at night and in a room.
ost_add_bench(field_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/field_bench.cpp LIBS ost_app)
target_compile_definitions(field_bench PRIVATE OST_WORLD_DIR="${OST_WORLD_DIR}")
if(TARGET world)
  add_dependencies(field_bench world)
endif()
