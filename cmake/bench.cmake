pegloom_sources(BENCH_SOURCES bench)
if(BENCH_SOURCES)
  add_executable(pegloom_bench ${BENCH_SOURCES})
  # Game worlds are built as the tests build them (tests/support/game_world.h), from the shipped content.
  target_include_directories(pegloom_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(pegloom_bench PRIVATE PEGLOOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(pegloom_bench PRIVATE pegloom_app benchmark::benchmark benchmark::benchmark_main)
endif()
