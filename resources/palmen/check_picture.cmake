# Draws the picture afresh with GENERATOR into OUT and fails unless it equals CHECKED_IN.
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${CHECKED_IN}
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${CHECKED_IN} is not what ${GENERATOR} draws; run it to write the file")
endif()
