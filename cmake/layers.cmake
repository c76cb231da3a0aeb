# Run as a script (cmake -DROOT=... -P this file): fails when a library
# includes a header of a layer above it. The layers, lowest first:
#   platform < text < shell < script < common < field, battle < scenes,
#   autoplay < app
# (script needs only the platform; field and battle do not see each other;
# autoplay, the headless runner's library, plays the battle).
# The battle's private headers are included by their folder ("rules/...").
cmake_minimum_required(VERSION 3.25)
set(_allowed_platform platform)
set(_allowed_text text platform)
set(_allowed_shell shell text platform)
set(_allowed_script script platform)
set(_allowed_common common shell text platform)
set(_allowed_field field common script shell text platform)
set(_allowed_battle battle rules actions input enemy draw scene common shell text platform)
set(_allowed_scenes scenes shell text platform)
set(_allowed_autoplay autoplay battle common shell text platform)
foreach(_lib platform text shell script common field battle scenes autoplay)
  file(GLOB_RECURSE _files ${ROOT}/src/${_lib}/*.cpp ${ROOT}/src/${_lib}/*.h ${ROOT}/src/${_lib}/*.inc)
  foreach(_f IN LISTS _files)
    file(STRINGS ${_f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(_line IN LISTS _lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" _dir "${_line}")
      if(NOT _dir IN_LIST _allowed_${_lib})
        message(FATAL_ERROR "${_f}: src/${_lib} includes \"${_dir}/\", a layer it may not see")
      endif()
    endforeach()
  endforeach()
endforeach()

# The battle's rules and actions show frames only through their screen
# (battle/rules/screen.h), never through the renderer or the present.
file(GLOB _rules ${ROOT}/src/battle/rules/*.cpp ${ROOT}/src/battle/rules/*.h
     ${ROOT}/src/battle/include/battle/rules/*.h ${ROOT}/src/battle/actions/*.cpp
     ${ROOT}/src/battle/actions/*.h ${ROOT}/src/battle/include/battle/actions/*.h)
foreach(_f IN LISTS _rules)
  file(STRINGS ${_f} _hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(battle/draw/render\\.h|shell/present\\.h)\"")
  if(_hits)
    message(FATAL_ERROR "${_f}: a rule or action includes the renderer; show frames through BattleScreen()")
  endif()
endforeach()

# The battle's rules stand below its actions: nothing in rules/ includes them.
file(GLOB _rules_only ${ROOT}/src/battle/rules/*.cpp ${ROOT}/src/battle/rules/*.h
     ${ROOT}/src/battle/include/battle/rules/*.h)
foreach(_f IN LISTS _rules_only)
  file(STRINGS ${_f} _hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(battle/)?actions/")
  if(_hits)
    message(FATAL_ERROR "${_f}: a rule includes the actions (battle/actions/); rules stand below them")
  endif()
endforeach()
