ost_add_bench(pixel_bench SOURCES pixel_bench.cpp LIBS ost_app)
# The shell calls into the backend: name the backend's archive once more after
# the shell's on the link line.
target_link_libraries(pixel_bench PRIVATE ost_shell ost_text
                      "$<TARGET_FILE:ost_platform_headless>" ost_platform)
