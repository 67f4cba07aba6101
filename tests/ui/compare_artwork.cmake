# Draws the artwork afresh into OUT and compares every file with the one in SOURCE.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "pelko-artgen failed: ${drawn}")
endif()
foreach(name baum.gif pelko.ico pelko-16.png pelko-32.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${SOURCE}/${name}
                  RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${name} differs from what pelko-artgen draws")
  endif()
endforeach()
