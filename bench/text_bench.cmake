ost_add_bench(text_bench SOURCES text_bench.cpp LIBS ost_app)
