# The window's texts in the other languages: ui/translations/pelko_<code>.ts, kept with Qt
# Linguist, built by lrelease into the program together with Qt's own translations of its
# standard texts (qtbase_<code>.qm from the system's Qt: "&Ja", "Abbrechen", "Strg+S"), so that
# the program stays one file. The build fails while a text of the window lacks a finished
# translation (check_translation.cmake). The languages are those of po/catalogues.cmake; the
# target update_translations brings the files up to date with the code.

# Qt's translations are the machine's own, also when building for another: its Qt says where.
if(QT_HOST_PATH)
  find_package(Qt6HostInfo CONFIG QUIET)
  set(_pelko_qt_bins ${QT_HOST_PATH}/${QT6_HOST_INFO_BINDIR})
else()
  set(_pelko_qt_bins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
endif()
find_program(PELKO_QTPATHS NAMES qtpaths6 qtpaths HINTS ${_pelko_qt_bins} NO_CMAKE_FIND_ROOT_PATH
             REQUIRED)
execute_process(COMMAND ${PELKO_QTPATHS} --query QT_INSTALL_TRANSLATIONS
                OUTPUT_VARIABLE _pelko_qt_translations OUTPUT_STRIP_TRAILING_WHITESPACE)
find_path(PELKO_QT_TRANSLATIONS qtbase_de.qm HINTS ${_pelko_qt_translations}
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT PELKO_QT_TRANSLATIONS)
  message(FATAL_ERROR "Qt's own translations (qtbase_de.qm) are missing: "
                      "install qt6-translations-l10n")
endif()

function(pelko_add_translations target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/translations)
  list(TRANSFORM PELKO_WINDOW_TEXTS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE patterns)
  file(GLOB texts CONFIGURE_DEPENDS ${patterns})
  set(qms "")
  foreach(language de ${PELKO_TRANSLATIONS})
    if(EXISTS ${PELKO_QT_TRANSLATIONS}/qtbase_${language}.qm)
      configure_file(${PELKO_QT_TRANSLATIONS}/qtbase_${language}.qm ${out}/qtbase_${language}.qm
                     COPYONLY)
      list(APPEND qms ${out}/qtbase_${language}.qm)
    endif()
  endforeach()
  set(ts_files "")
  foreach(language IN LISTS PELKO_TRANSLATIONS)
    list(APPEND ts_files ${PROJECT_SOURCE_DIR}/ui/translations/pelko_${language}.ts)
  endforeach()
  set_source_files_properties(${ts_files} PROPERTIES OUTPUT_LOCATION ${out})
  qt_add_lupdate(${target} TS_FILES ${ts_files} SOURCES ${texts} OPTIONS ${PELKO_LUPDATE_OPTIONS})
  qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE window_qms
                  OPTIONS -silent)
  # lrelease builds a file only once it is finished.
  foreach(ts qm IN ZIP_LISTS ts_files window_qms)
    get_filename_component(name ${ts} NAME_WE)
    add_custom_command(
      OUTPUT ${out}/check/${name}.checked
      COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate>
              -DLRELEASE=$<TARGET_FILE:Qt6::lrelease> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
              -DTS=${ts} -DOUTPUT_DIR=${out}/check
              -P ${PROJECT_SOURCE_DIR}/ui/translations/check_translation.cmake
      COMMAND ${CMAKE_COMMAND} -E touch ${out}/check/${name}.checked
      DEPENDS ${ts} ${texts} ${PROJECT_SOURCE_DIR}/ui/translations/check_translation.cmake
              ${PROJECT_SOURCE_DIR}/po/catalogues.cmake
      COMMENT "Checking ui/translations/${name}.ts"
      VERBATIM)
    add_custom_command(OUTPUT ${qm} APPEND DEPENDS ${out}/check/${name}.checked)
  endforeach()
  list(APPEND qms ${window_qms})
  qt_add_resources(${target} pelko_translations PREFIX /translations BASE ${out} FILES ${qms})
endfunction()
