# Run as a script (cmake -DROOT=... -P this file): fails when a file outside
# src/platform/sdl includes an SDL header. Only the SDL backend may see SDL.
file(GLOB_RECURSE _ost_sources
  ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
  ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.cpp)
foreach(_f IN LISTS _ost_sources)
  if(_f MATCHES "/src/platform/sdl/")
    continue()
  endif()
  file(STRINGS ${_f} _hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2/)?SDL")
  if(_hits)
    message(FATAL_ERROR "SDL header included outside src/platform/sdl: ${_f}")
  endif()
endforeach()
