# ost_link_check(lib): builds an executable (check_link_<lib>, part of the
# default build) that holds every object of the static library lib, linked
# with nothing but what lib itself links (the libraries it stands on). A
# function lib calls that only a library above it defines is then an
# undefined reference, and the build fails. The platform's backend is the
# headless one, linked whole as every program links its backend.
set(OST_LINK_CHECK_MAIN ${CMAKE_CURRENT_LIST_DIR}/link_check_main.cpp)
function(ost_link_check lib)
  add_executable(check_link_${lib} ${OST_LINK_CHECK_MAIN})
  target_link_libraries(check_link_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  get_target_property(deps ${lib} LINK_LIBRARIES)
  if(deps)
    target_link_libraries(check_link_${lib} PRIVATE ${deps})
  endif()
  if(TARGET ost_platform_headless)
    target_link_libraries(check_link_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,ost_platform_headless>")
  endif()
endfunction()
