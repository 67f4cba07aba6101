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

