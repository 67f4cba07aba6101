# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix-thread variant, which has
# std::thread and std::mutex for GoogleTest), linked statically so that the programs run
# without any DLL of the compiler. Wine runs them for CTest:
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#   cmake --build build-win && ctest --test-dir build-win
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELKO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELKO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELKO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PELKO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PELKO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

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
