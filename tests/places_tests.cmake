# Tests of the places of the drive list (places/): Steam's file formats, the launchers' places
# in a home folder and the whole list.
add_executable(key_values_test key_values_test.cpp)
target_link_libraries(key_values_test PRIVATE pelko_places GTest::gtest_main)
pelko_discover_tests(key_values_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS places)

if(NOT WIN32)
  add_executable(launchers_test launchers_test.cpp)
  target_link_libraries(launchers_test
                        PRIVATE pelko_places pelko_core pelko_sysinfo_testing GTest::gtest_main)
  # The players' table of where Pelko looks, compared with the launchers' table.
  target_compile_definitions(launchers_test PRIVATE PELKO_README="${PROJECT_SOURCE_DIR}/README.md")
  pelko_discover_tests(launchers_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS places)

  add_executable(places_test places_test.cpp)
  target_link_libraries(places_test PRIVATE pelko_places pelko_sysinfo_testing GTest::gtest_main)
  pelko_discover_tests(places_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS places)
endif()
