cmake_policy(VERSION 3.25)
# The installed game on its own: installed into a temporary prefix outside the build, then the game and the
# tools run from another working directory while the build folder is renamed away, with a fresh home and
# none of the variables that point at other folders. They must find their content and icons in the prefix
# and keep the player's files under the home's XDG folders.
execute_process(COMMAND mktemp -d --tmpdir cryptmoor-installed-XXXXXX OUTPUT_VARIABLE root
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "mktemp failed")
endif()
set(prefix "${root}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}" --strip
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${root}")
  message(FATAL_ERROR "cmake --install into ${prefix} failed (${result})")
endif()
file(MAKE_DIRECTORY "${root}/elsewhere" "${root}/home")

# The executables see their own path resolved; so must the expected folders.
file(REAL_PATH "${prefix}" prefix)
set(environment ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME --unset=CRYPTMOOR_DATA_DIR
    --unset=CRYPTMOOR_CONTENT_DIR --unset=CRYPTMOOR_ICON_DIR --unset=CRYPTMOOR_SOUND_DIR HOME=${root}/home)

# From here until the folder is back, nothing may stop the script: each run has its own time limit.
set(moved "${BUILD}.moved-by-install-test")
message(STATUS "The build folder is renamed ${moved} while the installed game runs")
file(RENAME "${BUILD}" "${moved}")
execute_process(COMMAND ${environment} "${prefix}/${GAMESDIR}/cryptmoor" --headless --frames 60 --verbose
                WORKING_DIRECTORY "${root}/elsewhere" TIMEOUT 120
                RESULT_VARIABLE game_result OUTPUT_VARIABLE game_out ERROR_VARIABLE game_err)
execute_process(COMMAND ${environment} "${prefix}/${BINDIR}/cryptmoor-sim" content check
                WORKING_DIRECTORY "${root}/elsewhere" TIMEOUT 120
                RESULT_VARIABLE sim_result OUTPUT_VARIABLE sim_out ERROR_VARIABLE sim_err)
file(RENAME "${moved}" "${BUILD}")

set(data "${prefix}/${DATADIR}")
set(problems "")
# A run must succeed and say `needle` in `text` (what it printed).
macro(expect_run what result text needle)
  if(NOT ${result} EQUAL 0)
    string(APPEND problems "\n  ${what} exited with ${${result}}:\n${${text}}")
  endif()
  string(FIND "${${text}}" "${needle}" at)
  if(at EQUAL -1)
    string(APPEND problems "\n  ${what} did not say \"${needle}\":\n${${text}}")
  endif()
endmacro()
set(game_all "${game_out}${game_err}")
set(sim_all "${sim_out}${sim_err}")
expect_run("cryptmoor --headless --frames 60" game_result game_all
           "Content from ${data}/content, icons from ${data}/icons")
expect_run("cryptmoor-sim content check" sim_result sim_all "content OK: ${data}/content")
if(NOT EXISTS "${root}/home/.local/share/cryptmoor/cryptmoor.log")
  string(APPEND problems "\n  the game kept no log in ~/.local/share/cryptmoor")
endif()
if(EXISTS "${ICON_DIR}/icons.json" AND NOT EXISTS "${data}/icons/icons.json")
  string(APPEND problems "\n  the icons were not installed")
endif()
file(REMOVE_RECURSE "${root}")
if(problems)
  message(FATAL_ERROR "The installed game does not run on its own:${problems}")
endif()
