#!/usr/bin/env bash
# Long fuzzing campaigns. Builds the fuzz preset, then runs one target (or
# every target) for SECONDS each on its corpus. New inputs and anything found
# (crash-*, oom-*, leak-*, timeout-*) are kept outside the repository in
# $Q4_FUZZ_WORK/<target> (default ~/.cache/q4play-fuzz), so a later campaign
# goes on from there; the repository's corpus is only read. Prints each
# target's executions per second at the end.
#   scripts/fuzz.sh [TARGET] [SECONDS]     TARGET: stage, flows, ... or all
#   Q4_FUZZ_PRESET=fuzz-fast scripts/fuzz.sh ...   without the address sanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-600}
jobs=${Q4_JOBS:-2}
work_root=${Q4_FUZZ_WORK:-${XDG_CACHE_HOME:-$HOME/.cache}/q4play-fuzz}
# A single allocation above the first limit, or a process above the second,
# is reported as a finding: a reader must not take memory the input does not
# account for.
limits=(-malloc_limit_mb="${Q4_FUZZ_MALLOC_MB:-512}" -rss_limit_mb="${Q4_FUZZ_RSS_MB:-2048}")

preset=${Q4_FUZZ_PRESET:-fuzz}
cmake --preset "$preset" >/dev/null
if [[ "$target" == all ]]; then
  cmake --build --preset "$preset" -j"$jobs" --target all_fuzz
  targets=$(find "build/$preset/fuzz" -maxdepth 2 -type f -name 'q4_*_fuzz' -printf '%f\n' | sed 's/^q4_//; s/_fuzz$//' | sort)
else
  cmake --build --preset "$preset" -j"$jobs" --target "q4_${target}_fuzz"
  targets=$target
fi

summary=()
for name in $targets; do
  binary="build/$preset/fuzz/$name/q4_${name}_fuzz"
  work="$work_root/$name"
  mkdir -p "$work/corpus"
  [[ -d "fuzz/$name/corpus" ]] && cp -rn "fuzz/$name/corpus"/. "$work/corpus"/
  echo "== $name for ${seconds}s (inputs and findings in $work)"
  log="$work/last_run.log"
  status=0
  UBSAN_OPTIONS=print_stacktrace=1 "$binary" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" >"$log" 2>&1 || status=$?
  tail -n 3 "$log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  spent=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  rate="?"
  [[ -n "$runs" && -n "$spent" && "$spent" -gt 0 ]] && rate=$((runs / spent))
  line="$name: ${runs:-?} runs, $rate per second"
  [[ $status -ne 0 ]] && line="$line, FOUND SOMETHING (exit $status, see $log)"
  summary+=("$line")
done

echo "== executions per second"
printf '%s\n' "${summary[@]}"
