# The version rules of the host's copy of nlohmann-json, installed beside its header: its
# package's own version file, looked up outside the cross build's root.
find_path(PELKO_HOST_NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH
          DOC "The host's include folder that holds nlohmann/json.hpp")
get_filename_component(_pelko_host_prefix "${PELKO_HOST_NLOHMANN_JSON_INCLUDE_DIR}" DIRECTORY)
find_file(PELKO_HOST_NLOHMANN_JSON_VERSION_FILE nlohmann_jsonConfigVersion.cmake
          PATHS ${_pelko_host_prefix}
          PATH_SUFFIXES share/cmake/nlohmann_json lib/cmake/nlohmann_json
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(PELKO_HOST_NLOHMANN_JSON_VERSION_FILE)
  include(${PELKO_HOST_NLOHMANN_JSON_VERSION_FILE})
else()
  set(PACKAGE_VERSION_UNSUITABLE TRUE)
endif()
