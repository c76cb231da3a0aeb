ost_add_bench(battle_bench SOURCES battle_bench.cpp LIBS ost_app)
