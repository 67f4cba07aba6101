# Tests of the About dialog's launcher and the platform layer behind it (sysinfo/).
add_executable(sysinfo_launcher_test sysinfo_launcher_test.cpp)
target_link_libraries(sysinfo_launcher_test PRIVATE pelko_sysinfo GTest::gtest_main)
gtest_discover_tests(sysinfo_launcher_test DISCOVERY_MODE PRE_TEST)
