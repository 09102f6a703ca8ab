#!/usr/bin/env bash
# Plays the default stage and the arena headless with the same seed and
# input in each of the given builds and checks that every build ends each
# run in the same state hash: the simulation must not depend on the
# compiler's options.
#   scripts/check_state_hash.sh build/debug build/asan ...
set -euo pipefail
cd "$(dirname "$0")/.."
# stage file, scripted input
runs=("Default.stg4_000 scripts/state_hash_input.txt" "Arena.stg4_000 scripts/fight_input.txt")
for run in "${runs[@]}"; do
  read -r stage input <<<"$run"
  first=""
  for build in "$@"; do
    game=$(mktemp -d)
    cp -r "$build"/default "$build"/bmp "$build"/wave "$build"/bgm "$build"/System.ini "$game"/
    hash=$("$build"/q4play --game "$game" --headless --unpaced --frames 600 --seed 12345 --input "$PWD/$input" \
             --lock-file "$game/q4play.lock" --state-hash "data/stg4/$stage" 2>/dev/null | tail -n 1)
    rm -rf "$game"
    echo "state hash of $stage in $build: $hash"
    if [[ -z "$hash" ]]; then
      echo "no state hash from $build" >&2
      exit 1
    fi
    if [[ -n "$first" && "$hash" != "$first" ]]; then
      echo "the builds disagree on the state of the same run of $stage" >&2
      exit 1
    fi
    first=$hash
  done
done
