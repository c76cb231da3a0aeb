ost_add_bench(text_bench SOURCES text_bench.cpp LIBS ost_app)
# The game libraries call into the backend: name its archive again after them.
target_link_libraries(text_bench PRIVATE ost_shell ost_text
                      "$<TARGET_FILE:ost_platform_headless>" ost_platform)
