# Draws the artwork afresh with GENERATOR (run through EMULATOR, if any, whose arguments "|"
# separates) into OUT and compares every file with the one in SOURCE.
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${emulator} ${GENERATOR} ${OUT} RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "pelko-artgen failed: ${drawn}")
endif()
set(names baum.gif pelko.ico pelko-16.png pelko-32.png pelko-48.png pelko-64.png pelko-128.png
             pelko-256.png palmen.bmp)
# Nothing drawn may go unchecked.
file(GLOB drawn_names RELATIVE ${OUT} ${OUT}/*)
list(SORT drawn_names)
set(expected ${names})
list(SORT expected)
if(NOT drawn_names STREQUAL expected)
  message(FATAL_ERROR "pelko-artgen drew ${drawn_names}, the check expects ${expected}")
endif()
foreach(name ${names})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${SOURCE}/${name}
                  RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${name} differs from what pelko-artgen draws; run it to write the files")
  endif()
endforeach()
