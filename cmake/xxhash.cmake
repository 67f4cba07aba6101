# xxHash (Debian's libxxhash-dev) tells the states of a savegame apart. It is used header-only
# (XXH_INLINE_ALL in core/content_hash.cpp), so nothing is linked and the Windows build takes the
# host's header too: through a folder that holds nothing but a link to it, because the rest of
# the host's include folder must never shadow mingw-w64's own.
find_path(PELKO_XXHASH_INCLUDE_DIR xxhash.h NO_CMAKE_FIND_ROOT_PATH
          DOC "The host's include folder that holds xxhash.h")
if(NOT PELKO_XXHASH_INCLUDE_DIR)
  message(FATAL_ERROR "xxhash.h not found: install libxxhash-dev (scripts/install-missing.sh)")
endif()
add_library(pelko_xxhash INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(_pelko_xxhash_dir ${CMAKE_BINARY_DIR}/host-headers/xxhash)
  if(NOT EXISTS ${_pelko_xxhash_dir}/xxhash.h)
    file(MAKE_DIRECTORY ${_pelko_xxhash_dir})
    file(CREATE_LINK ${PELKO_XXHASH_INCLUDE_DIR}/xxhash.h ${_pelko_xxhash_dir}/xxhash.h SYMBOLIC)
  endif()
  target_include_directories(pelko_xxhash SYSTEM INTERFACE ${_pelko_xxhash_dir})
else()
  target_include_directories(pelko_xxhash SYSTEM INTERFACE ${PELKO_XXHASH_INCLUDE_DIR})
endif()
