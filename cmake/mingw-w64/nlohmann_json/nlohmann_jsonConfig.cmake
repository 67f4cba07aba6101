# nlohmann-json is header-only, so the cross build uses the host's copy: through a folder that
# holds nothing but a link to it, because the rest of the host's include folder (the C library's
# headers) must never shadow mingw-w64's own. The host's copy is wherever CMake finds its header
# outside the cross build's root.
find_path(PELKO_HOST_NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH
          DOC "The host's include folder that holds nlohmann/json.hpp")
if(NOT PELKO_HOST_NLOHMANN_JSON_INCLUDE_DIR)
  set(nlohmann_json_FOUND FALSE)
  set(nlohmann_json_NOT_FOUND_MESSAGE "nlohmann/json.hpp of the host not found: install nlohmann-json3-dev")
  return()
endif()
set(_pelko_host_headers ${CMAKE_BINARY_DIR}/host-headers)
if(NOT EXISTS ${_pelko_host_headers}/nlohmann)
  file(MAKE_DIRECTORY ${_pelko_host_headers})
  file(CREATE_LINK ${PELKO_HOST_NLOHMANN_JSON_INCLUDE_DIR}/nlohmann ${_pelko_host_headers}/nlohmann
       SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_pelko_host_headers})
endif()
set(nlohmann_json_FOUND TRUE)
