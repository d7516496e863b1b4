#!/usr/bin/env bash
# A short libFuzzer run of the MS-NRBF reader (one minute unless FUZZ_SECONDS says otherwise), as CI does
# after the tests. Exits non-zero when an input crashes the reader, leaks, hangs or fails to round-trip;
# the input is left as build/fuzz/crash-* (or leak-*, timeout-*) for a regression fixture.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

# Without clang's fuzzer runtime the build below would fail with a linker error that names no package.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2> "$probe/error"; then
  echo "fuzz smoke run: clang cannot link a libFuzzer target; the fuzzer runtime (Debian's" >&2
  echo "libclang-rt-14-dev, listed in scripts/deps.sh) is missing or broken:" >&2
  cat "$probe/error" >&2
  exit 1
fi

[ -f build/fuzz/build.ninja ] || cmake --preset fuzz
cmake --build build/fuzz --target nrbf_reader_fuzz

seeds=(tests/fixtures/nrbf)
seeds+=(tests/fixtures/nrbf/dotnet)
mkdir -p build/fuzz/corpus
cd build/fuzz
echo "fuzz smoke run: the MS-NRBF reader for ${seconds} s"
./nrbf_reader_fuzz -max_total_time="$seconds" -timeout=10 -max_len=65536 -print_final_stats=1 \
  corpus "${seeds[@]/#/../../}"
