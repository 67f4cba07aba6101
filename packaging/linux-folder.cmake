# The self-contained Linux folder, pelko-VERSION/ (preset linux-folder), which
# scripts/package-linux.sh stages with `cmake --install`: the programs at the folder's top,
# beside install-desktop-entry.sh (which finds them and share/ there, wherever the folder is),
# the player's texts (LIESMICH.txt in German, README.txt in English) and Pelko's licence. The
# Qt libraries and plugins and their licences come from the system: the script adds those.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL ".")
  message(FATAL_ERROR "The Linux folder keeps its programs at its top: -DCMAKE_INSTALL_BINDIR=.")
endif()
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/linux/install-desktop-entry.sh DESTINATION .)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/LIESMICH.txt ${CMAKE_CURRENT_LIST_DIR}/linux/README.txt
              ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION .)
