# One playthrough on the headless runner, run by ctest as
#   cmake -DRUNNER=... -DWORLD=... -DOUT=... -DSCRIPTS=a.txt|b.txt [-DARGS=...]
#         [-DEXPECT=re1|re2] [-DSHOTS=f1.bmp|f2.bmp] [-DMAP_INF=81] [-DSAVE=1]
#         [-DREAD_ONLY_WORLD=1] -P run.cmake
# OUT is made afresh as a folder of links to the sample world, so that what
# the game writes there (Map.Inf, Toskmar.sav, the shots) belongs to this
# run alone. Each script of SCRIPTS is one start of the game with ARGS (runner
# options, '|' between them), and must end with the game closing by itself.
# Between two starts the save is kept as <script>.sav. EXPECT: texts that
# the runner's log must show in this order (the battle requests); SHOTS: the
# frames that must have been saved; MAP_INF: the size "Map.Inf" must have.
# READ_ONLY_WORLD: the links are OUT/world, a folder without write
# permission, and the game's own files go to OUT/user (--user-dir); the run
# fails when anything in OUT/world was added, removed or replaced.
foreach(v RUNNER WORLD OUT SCRIPTS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run.cmake: ${v} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" scripts "${SCRIPTS}")
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" expect "${EXPECT}")
string(REPLACE "|" ";" shots "${SHOTS}")

set(open_dir OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(IS_DIRECTORY ${OUT}/world)
  file(CHMOD ${OUT}/world PERMISSIONS ${open_dir})
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(data ${OUT})
if(READ_ONLY_WORLD)
  set(data ${OUT}/world)
  file(MAKE_DIRECTORY ${data} ${OUT}/user)
  list(APPEND args --user-dir ${OUT}/user)
endif()
file(GLOB world_files RELATIVE ${WORLD} ${WORLD}/*)
foreach(f IN LISTS world_files)
  if(NOT f MATCHES "^(ostrevane|ostrevane-headless|Toskmar\\.sav.*|Map\\.Inf|.*\\.bmp)$")
    file(CREATE_LINK ${WORLD}/${f} ${data}/${f} SYMBOLIC)
  endif()
endforeach()
if(READ_ONLY_WORLD)
  file(GLOB linked RELATIVE ${data} ${data}/*)
  file(CHMOD ${data} PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

set(log "")
foreach(script IN LISTS scripts)
  get_filename_component(name ${script} NAME_WE)
  execute_process(COMMAND ${RUNNER} ${data} ${script} --expect-close ${args}
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${name}: exit ${rc}\n${err}")
  if(NOT rc EQUAL 0 OR err MATCHES "message box|exception|out of time|cannot")
    message(FATAL_ERROR "${name} failed")
  endif()
  string(APPEND log "${err}")
  if(EXISTS ${OUT}/Toskmar.sav)
    file(COPY_FILE ${OUT}/Toskmar.sav ${OUT}/${name}.sav)
  endif()
endforeach()
if(READ_ONLY_WORLD)
  file(CHMOD ${data} PERMISSIONS ${open_dir})
  file(GLOB after RELATIVE ${data} ${data}/*)
  if(NOT after STREQUAL linked)
    message(FATAL_ERROR "the world folder changed: ${after}")
  endif()
  foreach(f IN LISTS linked)
    if(NOT IS_SYMLINK ${data}/${f})
      message(FATAL_ERROR "the world's ${f} was replaced")
    endif()
  endforeach()
endif()

foreach(pattern IN LISTS expect)
  string(FIND "${log}" "${pattern}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the log does not show, in order: ${pattern}")
  endif()
  string(LENGTH "${pattern}" n)
  math(EXPR at "${at} + ${n}")
  string(SUBSTRING "${log}" ${at} -1 log)
endforeach()
foreach(shot IN LISTS shots)
  if(NOT EXISTS ${OUT}/${shot})
    message(FATAL_ERROR "no frame ${shot}")
  endif()
endforeach()
if(DEFINED MAP_INF)
  file(SIZE ${OUT}/Map.Inf size)
  if(NOT size EQUAL MAP_INF)
    message(FATAL_ERROR "Map.Inf has ${size} bytes, not ${MAP_INF}")
  endif()
endif()
