# The About dialog on Qt's offscreen platform; its launcher runs against a Wine prefix and a
# stand-in `wine` of the test's own.
if(PELKO_GUI AND NOT WIN32)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(ui_about_test ui/about_test.cpp)
  target_link_libraries(ui_about_test PRIVATE pelko_ui pelko_sysinfo_testing Qt6::Test GTest::gtest)
  target_compile_definitions(ui_about_test PRIVATE
    PELKO_ARTIFACT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(ui_about_test DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endif()
