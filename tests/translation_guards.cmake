# The build's checks of the translations refuse what is not finished: a catalogue with a text
# left empty, and a Qt Linguist file with a text marked unfinished, missing or no longer in the
# code. Each is tried on a copy, and the check must fail; the copies as they are must pass.
#
#   cmake -DSOURCE_DIR=... -DWORK=... [-DLUPDATE=... -DLRELEASE=...] -P translation_guards.cmake
file(REMOVE_RECURSE ${WORK})

function(expect what should_pass)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
  if(should_pass AND failed)
    message(FATAL_ERROR "${what}: refused, but should pass:\n${errors}")
  elseif(NOT should_pass AND NOT failed)
    message(FATAL_ERROR "${what}: passed, but should be refused")
  endif()
  message(STATUS "${what}: ${failed}")
endfunction()

# The gettext catalogue, in a copy of the source tree's texts.
file(READ ${SOURCE_DIR}/po/catalogues.cmake setup)
string(REGEX MATCH "set\\(PELKO_TEXT_FILES ([^)]*)\\)" _ "${setup}")
set(texts "${CMAKE_MATCH_1}")
separate_arguments(text_list UNIX_COMMAND "${texts}")
foreach(text IN LISTS text_list)
  configure_file(${SOURCE_DIR}/${text} ${WORK}/po_tree/${text} COPYONLY)
endforeach()
# Each case is a file beside the copy: its name says what is wrong with it.
file(READ ${SOURCE_DIR}/po/en.po po)
file(WRITE ${WORK}/po_cases/pass-as-it-is.po "${po}")
string(REPLACE "msgstr \"Wood\"" "msgstr \"\"" changed "${po}")
file(WRITE ${WORK}/po_cases/refuse-a-text-left-empty.po "${changed}")
string(REPLACE "msgid \"Holz\"\nmsgstr \"Wood\"\n" "" changed "${po}")
file(WRITE ${WORK}/po_cases/refuse-a-text-missing.po "${changed}")
string(REPLACE "msgid \"Holz\"" "#, fuzzy\nmsgid \"Holz\"" changed "${po}")
file(WRITE ${WORK}/po_cases/refuse-a-text-marked-fuzzy.po "${changed}")

file(READ ${SOURCE_DIR}/ui/translations/pelko_en.ts ts)
file(WRITE ${WORK}/ts_cases/pass-as-it-is.ts "${ts}")
string(REPLACE "<translation>Set stock to capacity</translation>"
               "<translation type=\"unfinished\">Set stock to capacity</translation>" changed "${ts}")
file(WRITE ${WORK}/ts_cases/refuse-a-text-marked-unfinished.ts "${changed}")
string(REGEX REPLACE "<message>[ \n]*<source>Bestand auf Kapazität setzen</source>[ \n]*<translation>[^<]*</translation>[ \n]*</message>"
                     "" changed "${ts}")
file(WRITE ${WORK}/ts_cases/refuse-a-text-missing.ts "${changed}")
string(REPLACE "</context>" "    <message>
        <source>Nicht mehr im Programm</source>
        <translation>No longer in the program</translation>
    </message>
</context>" changed "${ts}")
file(WRITE ${WORK}/ts_cases/refuse-a-text-gone-from-the-code.ts "${changed}")

file(GLOB po_cases ${WORK}/po_cases/*.po)
set(ts_cases "")
if(LUPDATE)  # the window's, when it is built
  file(GLOB ts_cases ${WORK}/ts_cases/*.ts)
endif()
foreach(case IN LISTS po_cases ts_cases)
  get_filename_component(name ${case} NAME)
  file(READ ${case} content)
  if(name MATCHES "^refuse" AND (content STREQUAL po OR content STREQUAL ts))
    message(FATAL_ERROR "${name} is the file unchanged: the test no longer fits it")
  endif()
  if(name MATCHES "^pass")
    set(should_pass TRUE)
  else()
    set(should_pass FALSE)
  endif()
  if(name MATCHES "\\.po$")
    configure_file(${case} ${WORK}/po_tree/po/en.po COPYONLY)
    expect("po/en.po: ${name}" ${should_pass}
           ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/po_tree -DOUTPUT_DIR=${WORK}/po_out
           -P ${SOURCE_DIR}/po/build_catalogues.cmake)
  else()
    configure_file(${case} ${WORK}/ts/pelko_en.ts COPYONLY)
    expect("pelko_en.ts: ${name}" ${should_pass}
           ${CMAKE_COMMAND} -DLUPDATE=${LUPDATE} -DLRELEASE=${LRELEASE} -DSOURCE_DIR=${SOURCE_DIR}
           -DTS=${WORK}/ts/pelko_en.ts -DOUTPUT_DIR=${WORK}/ts_out
           -P ${SOURCE_DIR}/ui/translations/check_translation.cmake)
  endif()
endforeach()
