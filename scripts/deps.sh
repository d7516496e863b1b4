#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, and nothing more.
# Runs apt-get update at most once, and only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config make git
  python3                     # scripts/bench_report.py writes the speed page
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev
  libsdl2-dev libstb-dev libegl-dev libgles-dev libgl1-mesa-dri
  libwebp-dev                 # the gallery's animated WebP timelapses
  libegl-mesa0                # Mesa's EGL, whose surfaceless platform renders the headless frames
  xvfb xauth fonts-dejavu-core
  libclang-rt-14-dev
  mono-runtime mono-mcs
  emscripten                  # only its compiler: scripts/web_syntax_check.sh checks the web build compiles
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
