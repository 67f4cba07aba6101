# Tests of the About dialog's launcher and the platform layer behind it (sysinfo/).
add_executable(sysinfo_launcher_test sysinfo_launcher_test.cpp)
target_link_libraries(sysinfo_launcher_test PRIVATE pelko_sysinfo GTest::gtest_main)
gtest_discover_tests(sysinfo_launcher_test DISCOVERY_MODE PRE_TEST)

add_executable(wine_reg_file_test wine_reg_file_test.cpp)
target_link_libraries(wine_reg_file_test PRIVATE pelko_sysinfo GTest::gtest_main)
gtest_discover_tests(wine_reg_file_test DISCOVERY_MODE PRE_TEST)

add_executable(wine_registry_test wine_registry_test.cpp)
target_link_libraries(wine_registry_test PRIVATE pelko_sysinfo pelko_testing GTest::gtest_main)
gtest_discover_tests(wine_registry_test DISCOVERY_MODE PRE_TEST)

add_executable(wine_files_test wine_files_test.cpp)
target_link_libraries(wine_files_test PRIVATE pelko_sysinfo pelko_testing GTest::gtest_main)
gtest_discover_tests(wine_files_test DISCOVERY_MODE PRE_TEST)

if(NOT WIN32)
  add_library(pelko_sysinfo_testing STATIC support/stand_in_program.cpp)
  target_link_libraries(pelko_sysinfo_testing PUBLIC pelko_testing)

  add_executable(posix_program_start_test posix_program_start_test.cpp)
  target_link_libraries(posix_program_start_test
                        PRIVATE pelko_sysinfo pelko_sysinfo_testing GTest::gtest_main)
  gtest_discover_tests(posix_program_start_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endif()

