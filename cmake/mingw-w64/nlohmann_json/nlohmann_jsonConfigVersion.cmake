# Same version rules as the host's copy of nlohmann-json.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
