include(GoogleTest)
pegloom_sources(TEST_SOURCES tests)
add_executable(pegloom_tests ${TEST_SOURCES})
target_include_directories(pegloom_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The tests read animations back with the WebP demuxer.
pkg_check_modules(WEBPDEMUX REQUIRED IMPORTED_TARGET libwebpdemux)
target_link_libraries(pegloom_tests PRIVATE pegloom_app GTest::gmock GTest::gtest_main PkgConfig::WEBPDEMUX)
target_compile_definitions(pegloom_tests PRIVATE PEGLOOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# Fault tests run the program built beside them, to kill it or limit what it may write.
add_dependencies(pegloom_tests pegloom)
gtest_discover_tests(pegloom_tests DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# The desktop backend in a virtual X server: the run must open its window (not fall back) and exit 0.
# SDL's D-Bus and Mesa's dlclosed driver leak at exit, outside our code, so leak checks are off here.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME desktop_window_under_xvfb
           COMMAND sh -c "out=$(\"$0\" -a -s '-screen 0 540x960x24' \"$1\" --frames 3 --data-dir \"$2\" 2>&1) || { echo \"$out\"; exit 1; }; echo \"$out\"; echo \"$out\" | grep -q 'pegloom: game frame 540x960 pixels in a window'"
                   ${XVFB_RUN} $<TARGET_FILE:pegloom> ${CMAKE_BINARY_DIR}/xvfb-data)
  set_tests_properties(desktop_window_under_xvfb PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 120)
endif()

# An installed game finds its content from bin/, whatever the working folder.
add_test(NAME installed_game_finds_its_content
         COMMAND sh -c "set -e; d=$(mktemp -d); trap 'rm -rf \"$d\"' EXIT; cmake --install \"$0\" --prefix \"$d\" >/dev/null; cd /; out=$(env -u PEGLOOM_CONTENT \"$d/bin/pegloom\" content check); echo \"$out\"; echo \"$out\" | grep -q \"in $d/share/pegloom\""
                 ${CMAKE_BINARY_DIR})
