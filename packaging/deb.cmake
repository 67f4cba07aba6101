# The Debian package pelko_<version>-1_<arch>.deb, made from the install rules by
# `cpack -G DEB` (scripts/package-deb.sh). Its dependencies are computed from the programs'
# shared libraries; only what no library reveals is named here.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/gzip.cmake)

set(PELKO_MAINTAINER "Pelko maintainers <maintainers@users.noreply.c-seed-8803d044.example>"
    CACHE STRING "Maintainer of the Debian package")

# The licence and the package's changelog, where Debian keeps them.
set(doc ${CMAKE_INSTALL_DATADIR}/doc/pelko)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc})
pelko_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian ${doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PELKO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the main storehouse in Cultures savegames")
# Wrapped by hand: the control file takes the lines as they are.
set(CPACK_PACKAGE_DESCRIPTION
    "Pelko shows the capacity of the main storehouse in a savegame of the\n"
    "building game Cultures and its stock of 27 goods, lets them be edited\n"
    "within simple rules and writes them back in place: no other byte of the\n"
    "savegame changes. The package holds the window, pelko (in German), and\n"
    "pelko-cli, the same editor without a window, for scripts.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that for games themselves, in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts, which no library asks for by name. The window's captions are measured for Liberation
# Sans (Arial's widths). Menus and message boxes take the desktop's sans-serif face, which
# fontconfig finds in DejaVu Sans; fontconfig would take either package as its one font, and
# with Liberation alone "sans-serif" is Liberation Mono.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
