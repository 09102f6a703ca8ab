#!/usr/bin/env bash
# Sets up the machine, builds the player and the default game, and runs it:
# in a window when a display is available, otherwise headless for a few
# seconds, after which it shows what happened (the report log).
#   scripts/play.sh [q4play options]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
# Only the player and the default game: the release build is optimised at
# link time, which makes the tests and benchmarks slow to build there.
cmake --build --preset release -j"${Q4_JOBS:-2}" --target q4play default_game
game=build/release
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$game/q4play" --game "$game" "$@"
fi
echo "No display: running the game headless for 600 frames (10 seconds)."
status=0
"$game/q4play" --game "$game" --headless --frames 600 "$@" || status=$?
echo "== exit code $status; $game/Report_Game.txt:"
cat "$game/Report_Game.txt"
exit "$status"
