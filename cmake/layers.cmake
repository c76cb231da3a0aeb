# Run as a script (cmake -DROOT=... -P this file): fails when a library
# includes a header of a layer above it. The layers, lowest first:
#   platform < text < shell < script < common < field, battle < scenes,
#   autoplay < app
# (script needs only the platform, common only the text and the platform,
# so that the battle's rules stand on no shell; field and battle do not see
# each other; autoplay, the headless runner's library, plays the battle).
# The battle's private headers are included by their folder ("rules/...").
# The field's and the battle's folders are ordered too (below).
# Every include counts, quoted or in angle brackets; of the angle-bracket
# ones those that name a folder of the game (the system's <sys/...> do not).
cmake_minimum_required(VERSION 3.25)
set(_game_dirs platform text shell script common field battle scenes autoplay app
    rules actions enemy draw input scene)
set(_allowed_platform platform)
set(_allowed_text text platform)
set(_allowed_shell shell text platform)
set(_allowed_script script platform)
set(_allowed_common common text platform)
set(_allowed_field field common script shell text platform)
set(_allowed_battle battle rules actions input enemy draw scene common shell text platform)
set(_allowed_scenes scenes shell text platform)
set(_allowed_autoplay autoplay battle common shell text platform)
foreach(_lib platform text shell script common field battle scenes autoplay)
  file(GLOB_RECURSE _files ${ROOT}/src/${_lib}/*.cpp ${ROOT}/src/${_lib}/*.h ${ROOT}/src/${_lib}/*.inc)
  foreach(_f IN LISTS _files)
    file(STRINGS ${_f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/")
    foreach(_line IN LISTS _lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z_]+)/.*" "\\1" _dir "${_line}")
      if(_line MATCHES "include[ \t]*<" AND NOT _dir IN_LIST _game_dirs)
        continue()
      endif()
      if(NOT _dir IN_LIST _allowed_${_lib})
        message(FATAL_ERROR "${_f}: src/${_lib} includes \"${_dir}/\", a layer it may not see")
      endif()
    endforeach()
  endforeach()
endforeach()

# The field's folders form a line too, lowest first: each folder includes
# only itself and the folders before it (field/<folder>/... headers count as
# their folder). What a lower folder sets off above it goes through
# field/world/field_hooks.h.
set(_field_order world people script input draw save talk editor scene)
set(_field_below "")
foreach(_folder IN LISTS _field_order)
  list(APPEND _field_below ${_folder})
  file(GLOB_RECURSE _files ${ROOT}/src/field/${_folder}/*.cpp ${ROOT}/src/field/${_folder}/*.h
       ${ROOT}/src/field/include/field/${_folder}/*.h)
  foreach(_f IN LISTS _files)
    file(STRINGS ${_f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]field/[a-z_]+/")
    foreach(_line IN LISTS _lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]field/([a-z_]+)/.*" "\\1" _dir "${_line}")
      if(NOT _dir IN_LIST _field_below)
        message(FATAL_ERROR "${_f}: field/${_folder} includes \"field/${_dir}/\", a folder above it")
      endif()
    endforeach()
  endforeach()
endforeach()
# Every source of the field stands in one of those folders.
foreach(_base src/field src/field/include/field)
  file(GLOB _field_dirs LIST_DIRECTORIES true RELATIVE ${ROOT}/${_base} ${ROOT}/${_base}/*)
  foreach(_d IN LISTS _field_dirs)
    if(IS_DIRECTORY ${ROOT}/${_base}/${_d} AND NOT _d STREQUAL "include" AND NOT _d IN_LIST _field_order)
      message(FATAL_ERROR "${_base}/${_d}: a field folder without a place in the field's order")
    endif()
  endforeach()
endforeach()

# The battle's folders form a line, lowest first: each folder includes only
# itself and the folders before it (battle/<folder>/... and the private
# <folder>/... headers count as their folder). The rules and the actions
# hand out their frames and questions as data (battle/rules/flow.h,
# decision.h); the enemy answers and acts with the rules and actions; the
# drawing reads the state; the hero's input answers and says what its
# choosers show; the scene runs the one loop.
set(_battle_order rules actions enemy draw input scene)
set(_battle_below "")
foreach(_folder IN LISTS _battle_order)
  list(APPEND _battle_below ${_folder})
  file(GLOB _files ${ROOT}/src/battle/${_folder}/*.cpp ${ROOT}/src/battle/${_folder}/*.h
       ${ROOT}/src/battle/include/battle/${_folder}/*.h ${ROOT}/src/battle/rules_include/battle/${_folder}/*.h)
  foreach(_f IN LISTS _files)
    file(STRINGS ${_f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](battle/)?(rules|actions|enemy|draw|input|scene)/")
    foreach(_line IN LISTS _lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<](battle/)?([a-z_]+)/.*" "\\2" _dir "${_line}")
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" _header "${_line}")
      if(NOT _dir IN_LIST _battle_below )
        message(FATAL_ERROR "${_f}: battle/${_folder} includes \"${_header}\", a folder above it")
      endif()
    endforeach()
  endforeach()
endforeach()
# The rules and the actions include nothing of the shell (they do not link
# it either): they hand out what a frame shows and what they ask.
foreach(_folder rules actions)
  file(GLOB _files ${ROOT}/src/battle/${_folder}/*.cpp ${ROOT}/src/battle/${_folder}/*.h
       ${ROOT}/src/battle/rules_include/battle/${_folder}/*.h)
  foreach(_f IN LISTS _files)
    file(STRINGS ${_f} _hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]shell/")
    if(_hits)
      message(FATAL_ERROR "${_f}: a rule or action includes ${_hits}; hand out what a frame shows (battle/rules/shown.h)")
    endif()
  endforeach()
endforeach()
# The rules, the actions, the enemy and the hero's input read no clock and
# wait for no time of their own: they count time by the battle's clock the
# scene hands them (BattleTick, BattleClock, BattleRandomize in
# battle/rules/flow.h) and wait by asking the scene's loop.
foreach(_folder rules actions enemy input)
  file(GLOB _files ${ROOT}/src/battle/${_folder}/*.cpp ${ROOT}/src/battle/${_folder}/*.h
       ${ROOT}/src/battle/include/battle/${_folder}/*.h ${ROOT}/src/battle/rules_include/battle/${_folder}/*.h)
  foreach(_f IN LISTS _files)
    file(STRINGS ${_f} _hits REGEX
         "^[ \t]*#[ \t]*include[ \t]*[\"<](platform/time\\.h|shell/clock\\.h)|(^|[^A-Za-z_])(GetTick|SleepMs|WaitForEvent|SystemTickMs|RandomizeClockMs|Randomize)[ \t]*\\(")
    if(_hits)
      message(FATAL_ERROR "${_f}: battle/${_folder} reads a clock or waits: ${_hits}; read the battle's clock (battle/rules/flow.h)")
    endif()
  endforeach()
endforeach()
# Every source of the battle stands in one of those folders.
foreach(_base src/battle src/battle/include/battle src/battle/rules_include/battle)
  file(GLOB _battle_dirs LIST_DIRECTORIES true RELATIVE ${ROOT}/${_base} ${ROOT}/${_base}/*)
  foreach(_d IN LISTS _battle_dirs)
    if(IS_DIRECTORY ${ROOT}/${_base}/${_d} AND NOT _d STREQUAL "include" AND NOT _d STREQUAL "rules_include"
       AND NOT _d IN_LIST _battle_order)
      message(FATAL_ERROR "${_base}/${_d}: a battle folder without a place in the battle's order")
    endif()
  endforeach()
endforeach()
