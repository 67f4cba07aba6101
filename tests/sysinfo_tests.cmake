# Tests of the About dialog's launcher and the platform services behind it (sysinfo/).
add_executable(sysinfo_launcher_test sysinfo_launcher_test.cpp)
target_link_libraries(sysinfo_launcher_test PRIVATE pelko_sysinfo GTest::gtest_main)
pelko_discover_tests(sysinfo_launcher_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS sysinfo)

add_executable(wine_reg_file_test wine_reg_file_test.cpp)
target_link_libraries(wine_reg_file_test PRIVATE pelko_sysinfo GTest::gtest_main)
pelko_discover_tests(wine_reg_file_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS sysinfo)

add_executable(wine_registry_test wine_registry_test.cpp)
target_link_libraries(wine_registry_test PRIVATE pelko_sysinfo pelko_testing GTest::gtest_main)
pelko_discover_tests(wine_registry_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS sysinfo)

# The services where there is no Windows: a Wine prefix's drive links, starting programs; the
# home folders with games and the programs standing in for others that places_tests.cmake uses
# too.
if(NOT WIN32)
  add_executable(wine_files_test wine_files_test.cpp)
  target_link_libraries(wine_files_test PRIVATE pelko_sysinfo pelko_testing GTest::gtest_main)
  pelko_discover_tests(wine_files_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS sysinfo)

  add_library(pelko_sysinfo_testing STATIC support/game_home.cpp support/stand_in_program.cpp)
  target_link_libraries(pelko_sysinfo_testing PUBLIC pelko_testing)

  add_executable(posix_program_start_test posix_program_start_test.cpp)
  target_link_libraries(posix_program_start_test
                        PRIVATE pelko_sysinfo pelko_sysinfo_testing GTest::gtest_main)
  pelko_discover_tests(posix_program_start_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS sysinfo TIMEOUT 120)
endif()

# A real Wine prefix, made by wineboot before the tests that read it and removed after them.
if(NOT WIN32)
  set(PELKO_WINE_PREFIXES ${CMAKE_CURRENT_BINARY_DIR}/wine-prefixes)
  add_test(NAME sysinfo.make_wine_prefixes
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/make_wine_prefixes.sh ${PELKO_WINE_PREFIXES})
  add_test(NAME sysinfo.remove_wine_prefixes
           COMMAND ${CMAKE_COMMAND} -E rm -rf ${PELKO_WINE_PREFIXES})
  set_tests_properties(sysinfo.make_wine_prefixes PROPERTIES FIXTURES_SETUP wine_prefixes
                       TIMEOUT 600 LABELS sysinfo)
  set_tests_properties(sysinfo.remove_wine_prefixes PROPERTIES FIXTURES_CLEANUP wine_prefixes
                       LABELS sysinfo)

  add_executable(wine_prefix_real_test wine_prefix_real_test.cpp)
  target_link_libraries(wine_prefix_real_test
                        PRIVATE pelko_sysinfo pelko_sysinfo_testing GTest::gtest_main)
  pelko_discover_tests(wine_prefix_real_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS sysinfo
                       FIXTURES_REQUIRED wine_prefixes TIMEOUT 120
                       ENVIRONMENT PELKO_WINE_PREFIXES=${PELKO_WINE_PREFIXES})
endif()
