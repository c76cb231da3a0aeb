ost_add_bench(pixel_bench SOURCES pixel_bench.cpp LIBS ost_app)
