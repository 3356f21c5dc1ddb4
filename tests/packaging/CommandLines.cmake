cmake_policy(VERSION 3.25)
# --help lists every option of the game and the tools on a line of its own with what it does, and a usage
# error (an unknown option, a bad value, a missing command) prints what was wrong and exits 2, for the
# server too.
set(problems "")
foreach(case "${GAME}|--help|0|"
             "${GAME}|--no-such-option|2|--no-such-option"
             "${GAME}|--frames,-3|2|--frames"
             "${GAME}|--headless,--screenshot,x.png|2|--screenshot"
             "${SIM}|--help|0|"
             "${SIM}|--no-such-option|2|--no-such-option"
             "${SIM}|no-such-command|2|no-such-command"
             "${SIM}|content|2|"
             "${SIM}|content,check,--help|0|"
             "${BACKEND}|--help|0|"
             "${BACKEND}|--listen|2|--listen"
             "${BACKEND}|--no-such-option|2|--no-such-option")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 program)
  list(GET fields 1 arguments)
  list(GET fields 2 expected)
  list(GET fields 3 mentioned)
  string(REPLACE "," ";" arguments "${arguments}")
  get_filename_component(name "${program}" NAME)
  execute_process(COMMAND "${program}" ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  string(REPLACE ";" " " shown "${name} ${arguments}")
  if(NOT result STREQUAL expected)
    string(APPEND problems "\n  ${shown}: exit ${result}, expected ${expected}\n${out}${err}")
    continue()
  endif()
  if(expected EQUAL 0)
    # Every option line: the option, then its description on the same line (the server's long option
    # names wrap, and its help is not a player's).
    string(REGEX MATCHALL "\n  -[^\n]*" options "${out}")
    if(NOT options)
      string(APPEND problems "\n  ${shown}: lists no options\n${out}")
    endif()
    if(NOT program STREQUAL BACKEND)
      foreach(line IN LISTS options)
        if(NOT line MATCHES "^\n  -[^ ].*[^ ]  +[^ ]")
          string(STRIP "${line}" line)
          string(APPEND problems "\n  ${shown}: an option without its description on its line: ${line}")
        endif()
      endforeach()
    endif()
  elseif(err STREQUAL "")
    string(APPEND problems "\n  ${shown}: exits ${result} without saying why")
  elseif(mentioned)
    string(FIND "${err}" "${mentioned}" at)
    if(at EQUAL -1)
      string(APPEND problems "\n  ${shown}: the error does not name ${mentioned}:\n${err}")
    endif()
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "Command lines:${problems}")
endif()
