# The window's texts in the other languages: ui/translations/pelko_<code>.ts, kept with Qt
# Linguist, built by lrelease into the program together with Qt's own translations of its
# standard texts (qtbase_<code>.qm from the system's Qt: "&Ja", "Abbrechen", "Strg+S"), so that
# the program stays one file. The build fails while a text of the window lacks a finished
# translation. The languages are those of po/catalogues.cmake.

# The tools run on this machine, also when building for another: its own Qt says where they
# and its translations are.
if(QT_HOST_PATH)
  find_package(Qt6HostInfo CONFIG QUIET)
  set(_pelko_qt_bins ${QT_HOST_PATH}/${QT6_HOST_INFO_BINDIR})
else()
  set(_pelko_qt_bins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
endif()
find_program(PELKO_QTPATHS NAMES qtpaths6 qtpaths HINTS ${_pelko_qt_bins} NO_CMAKE_FIND_ROOT_PATH
             REQUIRED)
foreach(query QT_HOST_BINS QT_INSTALL_TRANSLATIONS)
  execute_process(COMMAND ${PELKO_QTPATHS} --query ${query} OUTPUT_VARIABLE _pelko_${query}
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
find_program(PELKO_LUPDATE lupdate HINTS ${_pelko_QT_HOST_BINS} NO_CMAKE_FIND_ROOT_PATH)
find_program(PELKO_LRELEASE lrelease HINTS ${_pelko_QT_HOST_BINS} NO_CMAKE_FIND_ROOT_PATH)
find_path(PELKO_QT_TRANSLATIONS qtbase_de.qm HINTS ${_pelko_QT_INSTALL_TRANSLATIONS}
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT PELKO_LUPDATE OR NOT PELKO_LRELEASE OR NOT PELKO_QT_TRANSLATIONS)
  message(FATAL_ERROR "Qt Linguist's tools or Qt's own translations (qtbase_de.qm) are missing: "
                      "install qt6-l10n-tools and qt6-translations-l10n")
endif()

function(pelko_add_translations target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/translations)
  file(GLOB texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h)
  set(qms "")
  foreach(language de ${PELKO_TRANSLATIONS})
    if(EXISTS ${PELKO_QT_TRANSLATIONS}/qtbase_${language}.qm)
      configure_file(${PELKO_QT_TRANSLATIONS}/qtbase_${language}.qm ${out}/qtbase_${language}.qm
                     COPYONLY)
      list(APPEND qms ${out}/qtbase_${language}.qm)
    endif()
  endforeach()
  foreach(language IN LISTS PELKO_TRANSLATIONS)
    set(ts ${PROJECT_SOURCE_DIR}/ui/translations/pelko_${language}.ts)
    add_custom_command(
      OUTPUT ${out}/pelko_${language}.qm
      COMMAND ${CMAKE_COMMAND} -DLUPDATE=${PELKO_LUPDATE} -DLRELEASE=${PELKO_LRELEASE}
              -DSOURCES=${PROJECT_SOURCE_DIR}/ui -DTS=${ts} -DOUTPUT_DIR=${out}
              -P ${PROJECT_SOURCE_DIR}/ui/translations/build_translation.cmake
      DEPENDS ${ts} ${texts} ${PROJECT_SOURCE_DIR}/ui/translations/build_translation.cmake
      COMMENT "Checking and building ui/translations/pelko_${language}.ts"
      VERBATIM)
    list(APPEND qms ${out}/pelko_${language}.qm)
  endforeach()
  qt_add_resources(${target} pelko_translations PREFIX /translations BASE ${out} FILES ${qms})
endfunction()
