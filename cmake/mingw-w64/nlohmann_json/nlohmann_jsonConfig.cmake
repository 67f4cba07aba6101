# nlohmann-json is header-only, so the cross build uses the host's copy: through a folder that
# holds nothing but a link to it, because the rest of the host's /usr/include (the C library's
# headers) must never shadow mingw-w64's own.
set(_pelko_host_headers ${CMAKE_BINARY_DIR}/host-headers)
if(NOT EXISTS ${_pelko_host_headers}/nlohmann)
  file(MAKE_DIRECTORY ${_pelko_host_headers})
  file(CREATE_LINK /usr/include/nlohmann ${_pelko_host_headers}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_pelko_host_headers})
endif()
set(nlohmann_json_FOUND TRUE)
