#!/usr/bin/env bash
# The game as installed from BUILD (default build/asan), headless at its fixed step, under FRAMES frames of
# random presses, drags and keys (default a million) with SEED; a fresh data folder. Fails when the game
# crashes, a sanitizer reports, or the profile on disk ever fails to decode; says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
frames=${2:-1000000}
seed=${3:-1}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir "$prefix/data"
echo "monkey: $frames frames, seed $seed, on $build installed in $prefix"
start=$(date +%s)
# A sanitizer report ends the run with an error, whatever the game would have gone on to do.
ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:halt_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1} \
  "$prefix/bin/pegloom" --headless --monkey "$frames" --seed "$seed" --data-dir "$prefix/data"
end=$(date +%s)
echo "monkey: passed in $((end - start)) s"
