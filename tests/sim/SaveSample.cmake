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
