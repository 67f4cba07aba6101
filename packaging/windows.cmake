# What the Windows zip and installer hold, which scripts/package-windows.sh stages with
# `cmake --install` (preset windows: the programs at the top, CMAKE_INSTALL_BINDIR "."): beside
# pelko.exe and pelko-cli.exe the German LIESMICH.txt and the English README.txt, with the
# version, Pelko's licence LICENSE.txt, in Lizenzen/ the licence notices of Qt and of the
# libraries built into it (from the Qt of scripts/build-qt-mingw.sh) and of the face pelko.exe
# carries, and the marker `portable` of the zip (the script leaves it out of the installer).

# SOURCE made into OUTPUT (in the build folder), installed into DESTINATION (default: the top):
# UTF-8 with a byte order mark and Windows line ends. Without the mark, Notepad before Windows 10
# (and Wine's) takes the umlauts for the ANSI code page. CONFIGURE: with the version in place of
# @VERSION@; others are copied as they are.
function(pelko_install_windows_text source output)
  cmake_parse_arguments(arg "CONFIGURE" "DESTINATION" "" ${ARGN})
  if(NOT arg_DESTINATION)
    set(arg_DESTINATION .)
  endif()
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing")
  endif()
  string(ASCII 239 187 191 bom)
  file(READ ${source} text)
  string(FIND "${text}" "${bom}" at)
  if(at EQUAL 0)
    string(SUBSTRING "${text}" 3 -1 text)
  endif()
  if(arg_CONFIGURE)
    set(VERSION ${PROJECT_VERSION})
    file(CONFIGURE OUTPUT ${output} CONTENT "${bom}${text}" @ONLY NEWLINE_STYLE CRLF)
  else()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${output} "${bom}${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${output} DESTINATION ${arg_DESTINATION})
endfunction()

pelko_install_windows_text(${PROJECT_SOURCE_DIR}/resources/windows/LIESMICH.txt.in
                           windows/LIESMICH.txt CONFIGURE)
pelko_install_windows_text(${PROJECT_SOURCE_DIR}/resources/windows/README.txt.in
                           windows/README.txt CONFIGURE)
pelko_install_windows_text(${PROJECT_SOURCE_DIR}/LICENSE windows/LICENSE.txt)
# With this file beside pelko.exe, Pelko keeps its settings in pelko.ini there, not in the
# registry that an installed Pelko uses.
pelko_install_windows_text(${PROJECT_SOURCE_DIR}/resources/windows/portable.txt windows/portable)

# The Qt the programs are built with, and its licences.
set(qt_licences ${QT6_INSTALL_PREFIX}/licenses)
foreach(licence IN ITEMS "LGPL-3.0-only.txt|Qt-LGPL-3.0.txt" "GPL-3.0-only.txt|Qt-GPL-3.0.txt"
                         "third-party.txt|Qt-Bibliotheken.txt"
                         "debian-copyright.txt|Qt-Debian-copyright.txt")
  string(REPLACE "|" ";" licence "${licence}")
  list(GET licence 0 from)
  list(GET licence 1 to)
  pelko_install_windows_text(${qt_licences}/${from} windows/Lizenzen/${to} DESTINATION Lizenzen)
endforeach()
if(PELKO_EMBED_FACE)
  # The window's face inside pelko.exe (fonts-liberation2): its copyright and the OFL's text.
  set(PELKO_FONT_COPYRIGHT /usr/share/doc/fonts-liberation2/copyright CACHE FILEPATH
      "The copyright and licence of the face pelko.exe carries")
  pelko_install_windows_text(${PELKO_FONT_COPYRIGHT} windows/Lizenzen/Liberation-Sans-OFL-1.1.txt
                             DESTINATION Lizenzen)
endif()
