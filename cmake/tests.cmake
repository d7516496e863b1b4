include(GoogleTest)
pegloom_sources(TEST_SOURCES tests)
add_executable(pegloom_tests ${TEST_SOURCES})
target_include_directories(pegloom_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(pegloom_tests PRIVATE pegloom_app GTest::gmock GTest::gtest_main)
target_compile_definitions(pegloom_tests PRIVATE PEGLOOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                 PEGLOOM_SHARED_DIR="${CMAKE_SOURCE_DIR}/../shared")
gtest_discover_tests(pegloom_tests DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
