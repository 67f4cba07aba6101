# Run by the build (see translations.cmake): brings a copy of TS up to date with the texts in
# the window's sources (the file in the repository stays as the translator left it), then
# builds it, and fails when a text is new, unfinished or untranslated.
get_filename_component(name ${TS} NAME_WE)
file(MAKE_DIRECTORY ${OUTPUT_DIR})
configure_file(${TS} ${OUTPUT_DIR}/${name}.ts COPYONLY)
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -extensions cpp,h ${SOURCES} -ts ${OUTPUT_DIR}/${name}.ts
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "lupdate failed on ${TS}")
endif()
execute_process(
  COMMAND ${LRELEASE} ${OUTPUT_DIR}/${name}.ts -qm ${OUTPUT_DIR}/${name}.qm
  RESULT_VARIABLE failed
  OUTPUT_VARIABLE report
  ERROR_VARIABLE report)
if(failed OR NOT report MATCHES "Generated [0-9]+ translation\\(s\\) \\([0-9]+ finished and 0 unfinished\\)"
   OR report MATCHES "untranslated")
  file(REMOVE ${OUTPUT_DIR}/${name}.qm)
  message(FATAL_ERROR "${TS} is not finished:\n${report}"
                      "Open ${OUTPUT_DIR}/${name}.ts in Qt Linguist, translate what it marks "
                      "unfinished, and copy it over ${TS}.")
endif()
