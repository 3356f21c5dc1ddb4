# Two sample saves with the same arguments are the same bytes, and `save check` accepts them.
foreach(name a b)
  execute_process(COMMAND ${SIM} save sample --out ${OUT}/sample-${name}.sav --seed 4 --hero Warrior
                          --difficulty Casual --turns 25
                  RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "save sample failed with ${code}")
  endif()
endforeach()
file(SHA256 ${OUT}/sample-a.sav first)
file(SHA256 ${OUT}/sample-b.sav second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same sample arguments wrote different bytes")
endif()
execute_process(COMMAND ${SIM} save check ${OUT}/sample-a.sav OUTPUT_VARIABLE said RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT said MATCHES "valid run save \\(difficulty Casual")
  message(FATAL_ERROR "save check refused the sample (${code}): ${said}")
endif()

# The shared options work after a nested tool too, and the headless run's save holds both logs (level and
# battle, five cells each) with the run's lines.
file(REMOVE_RECURSE ${OUT}/sample-data)
execute_process(COMMAND ${SIM} save sample --out ${OUT}/sample-c.sav --seed 4 --turns 25 --data-dir ${OUT}/sample-data
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "save sample with --data-dir after it failed with ${code}: ${err}")
endif()
execute_process(COMMAND ${SIM} save dump ${OUT}/sample-c.sav OUTPUT_VARIABLE dumped RESULT_VARIABLE code)
string(FIND "${dumped}" "\"consoleMessages\": {" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the sample save has no console rows")
endif()
string(SUBSTRING "${dumped}" ${at} 1500 consoles)
if(NOT consoles MATCHES "\"\\$lengths\": \\[[ \n]*2,[ \n]*5[ \n]*\\]" OR NOT consoles MATCHES "CONSOLE_MESSAGE_")
  message(FATAL_ERROR "the sample save's consoles are not two rows of five with the run's lines: ${consoles}")
endif()
# The log lines name their rooms and items in words, as a save the game wrote does: no raw term key.
if(dumped MATCHES "%[A-Z_]+%")
  message(FATAL_ERROR "the sample save's log holds a raw term key (${CMAKE_MATCH_0})")
endif()
