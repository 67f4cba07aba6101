# The catalogues of the texts of the Qt-free layers and pelko-cli: po/<language>.po, checked
# against the texts in the code and built into pelko_core. The build fails while a catalogue
# lacks a text or holds one only roughly ("fuzzy").
#
# What is said here about the translations is said nowhere else: the build, its checks
# (po/build_catalogues.cmake, ui/translations/check_translation.cmake) and
# scripts/update-translations.sh (po/update_catalogues.cmake, the target update_translations)
# all read it. Everything above the function also works in a script (cmake -P).

# German is the language the texts are written in; these are the others. A new language: its
# code here, po/<code>.po and ui/translations/pelko_<code>.ts.
set(PELKO_TRANSLATIONS en)
# Where the player's texts are: every string in these files is one.
set(PELKO_TEXT_FILES core/messages.h core/goods.h cli/messages.h app/messages.h)
# Where the window's texts are, for lupdate: tr() and the lists it marks in these files.
set(PELKO_WINDOW_TEXTS ui/*.cpp ui/*.h)

# How the tools are run. The files they write are kept without line numbers, unwrapped and
# sorted, so a change in the code changes a catalogue only where a text changed.
set(PELKO_XGETTEXT_OPTIONS --extract-all --language=C++ --from-code=UTF-8 --no-wrap --no-location
                           --sort-output --package-name=Pelko)
set(PELKO_MSGMERGE_OPTIONS --quiet --no-wrap --no-location --sort-output)
set(PELKO_MSGFMT_OPTIONS --check --statistics)
set(PELKO_LUPDATE_OPTIONS -silent -locations none)

find_program(PELKO_XGETTEXT xgettext REQUIRED)
find_program(PELKO_MSGMERGE msgmerge REQUIRED)
find_program(PELKO_MSGFMT msgfmt REQUIRED)

function(pelko_add_catalogues target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/catalogues)
  set(texts "")
  foreach(file IN LISTS PELKO_TEXT_FILES)
    list(APPEND texts ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  set(catalogues "")
  foreach(language IN LISTS PELKO_TRANSLATIONS)
    list(APPEND catalogues ${PROJECT_SOURCE_DIR}/po/${language}.po)
  endforeach()
  add_custom_command(
    OUTPUT ${out}/catalogues.cpp
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${out}
            -P ${PROJECT_SOURCE_DIR}/po/build_catalogues.cmake
    DEPENDS ${texts} ${catalogues} ${PROJECT_SOURCE_DIR}/po/build_catalogues.cmake
            ${PROJECT_SOURCE_DIR}/po/catalogues.cmake
    COMMENT "Checking and building the catalogues po/*.po"
    VERBATIM)
  target_sources(${target} PRIVATE ${out}/catalogues.cpp)
endfunction()

# The texts of PELKO_TEXT_FILES under SOURCE_DIR, extracted into the template POT.
function(pelko_extract_texts source_dir pot)
  execute_process(
    COMMAND ${PELKO_XGETTEXT} ${PELKO_XGETTEXT_OPTIONS} -o ${pot} ${PELKO_TEXT_FILES}
    WORKING_DIRECTORY ${source_dir}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "xgettext failed")
  endif()
endfunction()
