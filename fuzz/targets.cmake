# Reads fuzz/targets: PELKO_FUZZ_TARGETS, and for each NAME the library PELKO_FUZZ_LIBRARY_NAME
# (pelko_editor, pelko_sysinfo, ...) that it tests.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets _pelko_fuzz_lines REGEX "^[a-z]")
set(PELKO_FUZZ_TARGETS "")
foreach(_line IN LISTS _pelko_fuzz_lines)
  string(REGEX MATCH "^([a-z_]+) +([a-z]+)" _ "${_line}")
  list(APPEND PELKO_FUZZ_TARGETS ${CMAKE_MATCH_1})
  set(PELKO_FUZZ_LIBRARY_${CMAKE_MATCH_1} pelko_${CMAKE_MATCH_2})
endforeach()
