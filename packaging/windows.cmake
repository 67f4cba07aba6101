# What the Windows zip and installer hold of the build, which scripts/package-windows.sh stages
# with `cmake --install` (preset windows: the programs at the top, CMAKE_INSTALL_BINDIR "."):
# beside pelko.exe and pelko-cli.exe the German LIESMICH.txt and the English README.txt, with
# the version, and Pelko's licence, LICENSE.txt. The licences of Qt and of the face come from
# the script.

# SOURCE made into OUTPUT (in the build folder, installed at the top) with the version in place
# of @VERSION@: UTF-8 with a byte order mark and Windows line ends. Without the mark, Notepad
# before Windows 10 (and Wine's) takes the umlauts for the ANSI code page.
function(pelko_install_windows_text source output)
  set(VERSION ${PROJECT_VERSION})
  string(ASCII 239 187 191 bom)
  file(READ ${source} text)
  string(FIND "${text}" "${bom}" at)
  if(at EQUAL 0)
    string(SUBSTRING "${text}" 3 -1 text)
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "${bom}${text}" @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${output} DESTINATION .)
endfunction()

pelko_install_windows_text(${PROJECT_SOURCE_DIR}/resources/windows/LIESMICH.txt.in
                           windows/LIESMICH.txt)
pelko_install_windows_text(${PROJECT_SOURCE_DIR}/resources/windows/README.txt.in
                           windows/README.txt)
pelko_install_windows_text(${PROJECT_SOURCE_DIR}/LICENSE windows/LICENSE.txt)
