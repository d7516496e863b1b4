#!/usr/bin/env bash
# Compiles (syntax and types only, no code generated) every engine and game source with Debian's emscripten,
# so nothing lands that the web build's clang 14 and libc++ 13 cannot build. Prints one line per failing
# file with its first error or warning and exits non-zero if any fails. A source passed before is checked
# again only when it or a header it reads changed; `--all` checks everything. Needs the `emscripten`
# package (scripts/deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${WEB_CHECK_DIR:-$root/build/web-check}

# The web build compiles these folders; a new one joins by its name here. Missing folders are skipped.
folders=(engine platform flow levels content_reading profile crafting screens services ads scene autoplay gallery)

# Sources the web build replaces with its own, each with why it cannot compile here.
excluded=(
  engine/backends/desktop_device.cpp       # SDL2 window and GL context: the web build has a canvas device
  engine/backends/sdl_input_translator.cpp # SDL2 headers come only with the -sUSE_SDL=2 port, fetched online
  engine/backends/headless_device.cpp      # EGL surfaceless rendering exists only on the desktop
  engine/image/animated_image_encoder.cpp  # libwebp is a desktop library; the web build encodes no animations
)

command -v em++ >/dev/null || { echo "web syntax check: em++ is missing (run scripts/deps.sh)" >&2; exit 1; }

# Debian's emscripten keeps a read-only, frozen cache; ours lives in the build folder. Node may not be
# Debian's, so its modules are pointed at explicitly.
export EM_CACHE=$out/em-cache EM_FROZEN_CACHE="" NODE_PATH=/usr/share/nodejs
mkdir -p "$out/include" "$out/logs" "$out/passed"

# Only the two third-party header folders from /usr/include: the rest of it is glibc's, not the web's.
for dir in nlohmann stb; do
  if [ ! -d "/usr/include/$dir" ]; then
    echo "web syntax check: /usr/include/$dir is missing (run scripts/deps.sh)" >&2
    exit 1
  fi
  ln -sfn "/usr/include/$dir" "$out/include/$dir"
done

# clang 14 warns at every co_await that libc++ 13's experimental coroutines are going; the web build
# knows and passes the same flag. Split into words where used (the paths hold no spaces).
export WEB_CHECK_FLAGS="-std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-deprecated-experimental-coroutine \
  -I$root -isystem $out/include"

# The first run checks the toolchain and installs the system headers into the cache, chatting as it does;
# done once here, quietly, so the parallel runs below neither race for the cache nor print it.
echo 'int main() {}' >"$out/warm.cpp"
if ! em++ $WEB_CHECK_FLAGS "$out/warm.cpp" >"$out/logs/warm.log" 2>&1; then
  echo "web syntax check: em++ does not run:" >&2
  cat "$out/logs/warm.log" >&2
  exit 1
fi

# What passed under other flags or another emscripten proves nothing now.
version=$(em++ -dumpversion)
key="$version $WEB_CHECK_FLAGS"
if [ "${1:-}" = "--all" ] || [ "$(cat "$out/passed/key" 2>/dev/null)" != "$key" ]; then
  rm -rf "$out/passed"
  mkdir -p "$out/passed"
  echo "$key" >"$out/passed/key"
fi

# True when nothing the last passing run read (the source and every header, from its dependency list)
# is newer than its mark, or has gone.
still_passes() {
  local mark=$1 deps
  [ -f "$mark" ] && [ -f "$mark.d" ] || return 1
  deps=$(sed -e '1s/^[^:]*://' -e 's/\\$//' "$mark.d")
  [ -z "$(find $deps -newer "$mark" -print -quit 2>&1)" ]
}

check_one() {
  local file=$1 name first
  name=${file//\//_}
  local log=$WEB_CHECK_DIR/logs/$name.log mark=$WEB_CHECK_DIR/passed/$name
  still_passes "$mark" && return 0
  rm -f "$mark"
  touch "$mark.new" # before compiling, so an edit made meanwhile is seen next time
  if em++ $WEB_CHECK_FLAGS -MD -MF "$mark.d" -MT x "$file" >"$log" 2>&1; then
    mv "$mark.new" "$mark"
    echo checked >>"$WEB_CHECK_DIR/logs/checked"
    return 0
  fi
  rm -f "$mark.new"
  first=$(grep -m1 -E '(error|warning):' "$log" || head -n1 "$log")
  first=${first#"$WEB_CHECK_ROOT/"}
  # The first error names its own file and line; the source is named too when that is a header.
  case $first in "$file:"*) echo "$first" ;; *) echo "$file: $first" ;; esac
}
export -f still_passes check_one
export WEB_CHECK_DIR=$out WEB_CHECK_ROOT=$root

cd "$root"
existing=()
for folder in "${folders[@]}"; do [ -d "$folder" ] && existing+=("$folder"); done
sources=$(find "${existing[@]}" -name '*.cpp' | sort | grep -vxF -f <(printf '%s\n' "${excluded[@]}"))
count=$(wc -l <<<"$sources")

rm -f "$out/logs/checked"
failures=$(xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'check_one "$1"' _ {} <<<"$sources" | sort || true)
if [ -n "$failures" ]; then
  echo "$failures"
  echo "web syntax check: $(wc -l <<<"$failures") of $count sources fail under em++" \
    "(logs in ${out#"$root"/}/logs)"
  exit 1
fi
checked=0
[ -f "$out/logs/checked" ] && checked=$(wc -l <"$out/logs/checked")
echo "web syntax check: $count sources compile with em++ $version ($checked checked again)"
