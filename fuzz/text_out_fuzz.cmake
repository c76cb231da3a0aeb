ost_add_fuzzer(text_out_fuzz SOURCES text_out_fuzz.cpp LIBS ost_text)
# The text library calls into the shell, which calls into the backend.
target_link_libraries(text_out_fuzz PRIVATE ost_shell ost_text
                      "$<TARGET_FILE:ost_platform_headless>" ost_platform)
