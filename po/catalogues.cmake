# The catalogues of the texts of the Qt-free layers and pelko-cli: po/<language>.po, checked
# against the texts in the code and built into pelko_core. The build fails while a catalogue
# lacks a text or holds one only roughly ("fuzzy").

# German is the language the texts are written in; these are the others. A new language: its
# code here, po/<code>.po and ui/translations/pelko_<code>.ts.
set(PELKO_TRANSLATIONS en)
# Where the player's texts are: every string in these files is one.
set(PELKO_TEXT_FILES core/messages.h core/goods.h cli/messages.h app/messages.h)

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
    COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${PELKO_XGETTEXT} -DMSGMERGE=${PELKO_MSGMERGE}
            -DMSGFMT=${PELKO_MSGFMT} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${out}
            "-DLANGUAGES=${PELKO_TRANSLATIONS}" "-DTEXT_FILES=${PELKO_TEXT_FILES}"
            -P ${PROJECT_SOURCE_DIR}/po/build_catalogues.cmake
    DEPENDS ${texts} ${catalogues} ${PROJECT_SOURCE_DIR}/po/build_catalogues.cmake
    COMMENT "Checking and building the catalogues po/*.po"
    VERBATIM)
  target_sources(${target} PRIVATE ${out}/catalogues.cpp)
endfunction()
