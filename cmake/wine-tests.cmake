# The Windows build's tests start their programs under Wine (cmake/wine-run.sh), all in the one
# prefix of the build directory. Its wineserver is started before the first of them and ended
# after the last (cmake/wine-server.sh, a CTest fixture), so that it never ends between two
# programs. Each folder of tests calls pelko_wine_tests() at its end; elsewhere that does nothing.
if(BUILD_TESTING AND CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME wine.server_start
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wine-server.sh start ${CMAKE_CROSSCOMPILING_EMULATOR})
  add_test(NAME wine.server_stop
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wine-server.sh stop ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(wine.server_start PROPERTIES FIXTURES_SETUP wine_server LABELS windows)
  set_tests_properties(wine.server_stop PROPERTIES FIXTURES_CLEANUP wine_server LABELS windows)
endif()

# Every test of the current folder needs that server.
function(pelko_wine_tests)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM tests wine.server_start wine.server_stop)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED wine_server)
  endif()
endfunction()
