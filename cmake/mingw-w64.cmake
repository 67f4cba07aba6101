# Cross build for 64-bit Windows with Debian's mingw-w64 (see mingw-w64-target.cmake), linked
# statically so that the programs run without any DLL of the compiler. Wine runs them for CTest:
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#   cmake --build build-win && ctest --test-dir build-win
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-target.cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package installs its loader outside PATH; the wine package adds "wine".
# The tests run in a Wine prefix of their own inside the build directory.
find_program(PELKO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(PELKO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${PELKO_WINE} ${CMAKE_BINARY_DIR}/wineprefix)
endif()

# Header-only packages taken from the host (see the folder for why this way).
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64/nlohmann_json)
