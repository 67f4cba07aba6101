# Installs the build into PREFIX and checks what a Linux desktop looks for.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
foreach(path bin/pelko bin/pelko-cli share/applications/pelko.desktop
             share/icons/hicolor/16x16/apps/pelko.png share/icons/hicolor/32x32/apps/pelko.png
             share/icons/hicolor/48x48/apps/pelko.png share/icons/hicolor/64x64/apps/pelko.png
             share/icons/hicolor/128x128/apps/pelko.png share/icons/hicolor/256x256/apps/pelko.png
             share/metainfo/de.pelko.Pelko.metainfo.xml
             share/man/man1/pelko.1.gz share/man/man1/pelko-cli.1.gz
             share/man/de/man1/pelko.1.gz share/man/de/man1/pelko-cli.1.gz
             share/doc/pelko/copyright share/doc/pelko/changelog.Debian.gz)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/pelko.desktop entry)
foreach(line "Exec=pelko %f" "Icon=pelko" "Type=Application")
  list(FIND entry "${line}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing (scripts/test.sh installs desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/pelko.desktop
                RESULT_VARIABLE valid)
if(NOT valid EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate rejects the desktop entry")
endif()
