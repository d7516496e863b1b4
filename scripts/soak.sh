#!/usr/bin/env bash
# The whole game played by the headless autoplay many times over: SOAK_RUNS runs (default 20), each on a
# fresh data folder with a random seed, advert outcome and mistake rate, and SOAK_LEVELS levels (default a
# random 5 to 40, so that some runs go past the last level into replays). SOAK_SEED replays a whole soak.
# A line per run and a summary; stops at the first failing run and prints the command that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${SOAK_RUNS:-20}
soakSeed=${SOAK_SEED:-$$}
RANDOM=$soakSeed
game=${PEGLOOM:-./build/default/pegloom}
modes=(fill nofill mixed)
mistakes=(0 0.05 0.1 0.25 0.5)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "soak: $runs runs with SOAK_SEED=$soakSeed"
start=$SECONDS
played=0
for ((run = 1; run <= runs; run++)); do
  seed=$((RANDOM << 15 | RANDOM))
  ads=${modes[RANDOM % ${#modes[@]}]}
  rate=${mistakes[RANDOM % ${#mistakes[@]}]}
  levels=${SOAK_LEVELS:-$((5 + RANDOM % 36))}
  data="$work/run$run"
  args=(--headless --autoplay "$levels" --seed "$seed" --ads "$ads" --mistakes "$rate")
  began=$SECONDS
  if ! "$game" "${args[@]}" --data-dir "$data" > "$work/out" 2> "$work/err"; then
    tail -n 3 "$work/out"
    cat "$work/err"
    echo "soak: run $run failed; replay it with: $game ${args[*]} --data-dir \$(mktemp -d)" >&2
    exit 1
  fi
  played=$((played + levels))
  summary=$(tail -n 1 "$work/out" | cut -d: -f1)
  echo "soak: run $run: seed $seed, --ads $ads, --mistakes $rate: $summary ($((SECONDS - began)) s)"
  rm -rf "$data"
done
echo "soak: $runs runs, $played levels, no failure, in $((SECONDS - start)) s"
