# Run by the build before lrelease (see translations.cmake): brings a copy of TS up to date with
# the texts in the window's sources (the file in the repository stays as the translator left it)
# and fails when a text is new, unfinished, untranslated or gone from the code. lrelease alone
# would build the file as it is, leaving out what is unfinished.
#
#   cmake -DLUPDATE=... -DLRELEASE=... -DSOURCE_DIR=... -DTS=... -DOUTPUT_DIR=...
#         -P check_translation.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../po/catalogues.cmake)
get_filename_component(name ${TS} NAME_WE)
file(MAKE_DIRECTORY ${OUTPUT_DIR})
configure_file(${TS} ${OUTPUT_DIR}/${name}.ts COPYONLY)
list(TRANSFORM PELKO_WINDOW_TEXTS PREPEND ${SOURCE_DIR}/ OUTPUT_VARIABLE patterns)
file(GLOB texts ${patterns})
execute_process(
  COMMAND ${LUPDATE} ${PELKO_LUPDATE_OPTIONS} ${texts} -ts ${OUTPUT_DIR}/${name}.ts
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "lupdate failed on ${TS}")
endif()
# lrelease counts what is unfinished or untranslated; a text gone from the code it leaves out
# without a word, so that one is looked for in the file.
execute_process(
  COMMAND ${LRELEASE} ${OUTPUT_DIR}/${name}.ts -qm ${OUTPUT_DIR}/${name}.qm
  RESULT_VARIABLE failed
  OUTPUT_VARIABLE report
  ERROR_VARIABLE report)
file(READ ${OUTPUT_DIR}/${name}.ts updated)
if(failed OR NOT report MATCHES "Generated [0-9]+ translation\\(s\\) \\([0-9]+ finished and 0 unfinished\\)"
   OR report MATCHES "untranslated" OR updated MATCHES "type=\"(vanished|obsolete)\"")
  message(FATAL_ERROR "${TS} is not finished:\n${report}"
                      "Run scripts/update-translations.sh, translate in Qt Linguist what it marks "
                      "unfinished in ${TS}, and remove what it marks vanished.")
endif()
