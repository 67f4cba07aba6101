# Files installed compressed, as Debian keeps manual pages and changelogs: gzip -9n, so that
# every build makes the same bytes (no name, no time stamp inside).
#
#   pelko_install_gzipped(SOURCE DESTINATION [RENAME NAME])
include(GNUInstallDirs)

function(pelko_install_gzipped source destination)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RENAME" "")
  get_filename_component(name ${source} NAME)
  if(arg_RENAME)
    set(name ${arg_RENAME})
  endif()
  # Kept apart by destination: a translated manual page has its original's name.
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${destination}/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                     COMMAND gzip -9nf ${copy}
                     DEPENDS ${source}
                     VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${destination}/${name}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

# A program's manual page in English, NAME.1.in, and in German, NAME.de.1.in, both made with
# the version: the English one into man1, the German one into de/man1, where man finds it for
# a German locale. The made pages are NAME.1 and de/NAME.1 in the current build folder.
#
#   pelko_install_manual_pages(NAME)
function(pelko_install_manual_pages name)
  configure_file(${name}.1.in ${name}.1 @ONLY)
  configure_file(${name}.de.1.in de/${name}.1 @ONLY)
  pelko_install_gzipped(${CMAKE_CURRENT_BINARY_DIR}/${name}.1 ${CMAKE_INSTALL_MANDIR}/man1)
  pelko_install_gzipped(${CMAKE_CURRENT_BINARY_DIR}/de/${name}.1 ${CMAKE_INSTALL_MANDIR}/de/man1)
endfunction()
