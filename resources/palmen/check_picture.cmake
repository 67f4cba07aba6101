# Draws the picture afresh with GENERATOR (run through EMULATOR, if any) into OUT and fails
# unless it equals CHECKED_IN.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${GENERATOR} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${CHECKED_IN}
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${CHECKED_IN} is not what ${GENERATOR} draws; run it to write the file")
endif()
