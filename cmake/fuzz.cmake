# libFuzzer targets, one per fuzz/*.cpp (clang only): `cmake --preset fuzz && cmake --build build/fuzz`.
# The code under test is compiled into each target so that it carries the fuzzer's coverage hooks.
# `make fuzz-smoke` (and `make test` under CI) runs the reader's for a minute through scripts/fuzz_smoke.sh;
# by hand, with its seeds (new finds go to the first folder):
#   mkdir -p build/fuzz/corpus
#   ./build/fuzz/nrbf_reader_fuzz -max_total_time=60 -max_len=65536 build/fuzz/corpus tests/fixtures/nrbf \
#       tests/fixtures/nrbf/dotnet
# It exits non-zero and leaves a crash-* file when an input crashes, leaks, or fails to round-trip.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "PEGLOOM_FUZZ needs clang (use the fuzz preset)")
endif()

file(GLOB PEGLOOM_FUZZ_NRBF_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/nrbf/*.cpp)

add_executable(nrbf_reader_fuzz ${CMAKE_SOURCE_DIR}/fuzz/nrbf_reader_fuzz.cpp ${PEGLOOM_FUZZ_NRBF_SOURCES})
target_include_directories(nrbf_reader_fuzz PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(nrbf_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
target_link_options(nrbf_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
