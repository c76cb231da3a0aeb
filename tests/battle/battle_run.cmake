# Runs one headless battle run and checks its output:
#   cmake -DRUNNER=exe -DWORLD=dir -DSCRIPT=file [-DARGS=a^^b] -DEXPECT=re1^^re2 -P battle_run.cmake
# The run must exit with 0, print every EXPECT pattern (in any order) and
# show no message box, exception, timeout or failed screenshot.
string(REPLACE "^^" ";" args "${ARGS}")
string(REPLACE "^^" ";" expect "${EXPECT}")
execute_process(COMMAND ${RUNNER} ${WORLD} ${SCRIPT} ${args}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
message("${log}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run exited with ${code}")
endif()
if(log MATCHES "message box|exception|out of time|cannot")
  message(FATAL_ERROR "the run reported a failure: ${CMAKE_MATCH_0}")
endif()
foreach(pattern IN LISTS expect)
  if(NOT log MATCHES "${pattern}")
    message(FATAL_ERROR "the run never printed '${pattern}'")
  endif()
endforeach()
