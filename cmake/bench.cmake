# The bare stack draws the benchmark board's beads with EGL or SDL2 and GL ES 3.0 alone: its own library
# (which the render benchmark runs in the same process) and a program, both kept out of the engine.
pegloom_sources(BARE_STACK_SOURCES bench/bare_stack)
list(FILTER BARE_STACK_SOURCES EXCLUDE REGEX "/bare_stack_main\\.cpp$")
add_library(pegloom_bare_stack_lib STATIC ${BARE_STACK_SOURCES})
target_include_directories(pegloom_bare_stack_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pegloom_bare_stack_lib PRIVATE PkgConfig::SDL2 PkgConfig::EGL PkgConfig::GLES)
add_executable(pegloom_bare_stack ${CMAKE_SOURCE_DIR}/bench/bare_stack/bare_stack_main.cpp)
target_link_libraries(pegloom_bare_stack PRIVATE pegloom_bare_stack_lib)

pegloom_sources(BENCH_SOURCES bench)
list(FILTER BENCH_SOURCES EXCLUDE REGEX "/bench/bare_stack/")
if(BENCH_SOURCES)
  add_executable(pegloom_bench ${BENCH_SOURCES})
  # Game worlds are built as the tests build them (tests/support/game_world.h), from the shipped content.
  target_include_directories(pegloom_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(pegloom_bench PRIVATE PEGLOOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(pegloom_bench PRIVATE pegloom_app pegloom_bare_stack_lib benchmark::benchmark
                                              benchmark::benchmark_main)
endif()
