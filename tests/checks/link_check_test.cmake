# Run as a script (cmake -DROOT=<source> -DWORK=<scratch folder>
# -DGENERATOR=... -DCXX=... -P this file): the link check of a lower library
# passes while it calls only itself and what lies below, and fails the build
# once a call to a higher library is planted in it, though the programs that
# link both still link.
cmake_minimum_required(VERSION 3.25)
function(build planted result)
  set(bin ${WORK}/link_fixture_${planted})
  file(REMOVE_RECURSE ${bin})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/link_fixture -B ${bin}
                          -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DOST_ROOT=${ROOT}
                          -DPLANT_UP_CALL=${planted}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the fixture does not configure: ${out}${err}")
  endif()
  # The program that links both libraries links either way.
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${bin} --target whole
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the program of both libraries does not link: ${out}${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${bin} --target check_link_lower check_link_upper
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${bin})
  set(${result} "${rc}" PARENT_SCOPE)
  set(${result}_log "${out}${err}" PARENT_SCOPE)
endfunction()

build(OFF clean)
if(NOT clean EQUAL 0)
  message(FATAL_ERROR "the link checks fail without an up-call: ${clean_log}")
endif()
build(ON planted)
if(planted EQUAL 0)
  message(FATAL_ERROR "the link check passes a lower library that calls a higher one")
endif()
if(NOT planted_log MATCHES "undefined reference to `Upper\\(\\)'")
  message(FATAL_ERROR "the link check fails for another reason: ${planted_log}")
endif()
message(STATUS "link check: the up-call planted in the lower library is refused")
