#!/usr/bin/env bash
# Cross-checks profile files against an independent MS-NRBF implementation: Mono's BinaryFormatter.
# Needs Debian's mono-runtime and mono-mcs (scripts/deps.sh installs them); make test runs the read mode on
# a profile the game wrote (tests/game/profile_crosscheck_test.cpp).
#   tools/nrbf_crosscheck/run.sh read FILE...   prints each profile file as Mono decodes it
#   tools/nrbf_crosscheck/run.sh write FILE     writes a profile with Mono's own writer
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v mcs >/dev/null && command -v mono >/dev/null || {
  echo "needs mono: apt-get install --no-install-recommends mono-runtime mono-mcs" >&2
  exit 2
}
[ $# -ge 2 ] || { echo "usage: $0 read FILE... | write FILE" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The harness is the assembly "Pegloom", version 0.0.0.0, so the stored type names resolve to it.
mcs -nologo -out:"$out/Pegloom.exe" "$here/Harness.cs"
mode=$1
shift
for f in "$@"; do
  [ "$mode" = read ] && echo "== $f"
  mono "$out/Pegloom.exe" "$mode" "$f"
done
