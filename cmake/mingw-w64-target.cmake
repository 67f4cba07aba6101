# The target of every Windows build here: 64-bit Windows with Debian's mingw-w64, the posix-thread
# variant (which has std::thread and std::mutex for GoogleTest). Pelko's own toolchain file
# (mingw-w64.cmake) and the build of Qt for Windows (scripts/build-qt-mingw.sh) both use it.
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
