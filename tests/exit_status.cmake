# Runs PROGRAM with ARGS (through EMULATOR, if any; "|" separates the items of both) and fails
# unless it exits with STATUS and what it prints (standard output and error together) matches
# the regular expression OUTPUT. Unlike CTest's PASS_REGULAR_EXPRESSION, a program that prints
# the right text and then crashes or exits with the wrong status fails.
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${emulator} ${PROGRAM} ${args} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "\r" "" output "${output}")  # Windows' line ends, under Wine
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, not ${STATUS}; it printed:\n${output}")
endif()
if(NOT output MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not match \"${OUTPUT}\":\n${output}")
endif()
