#!/usr/bin/env bash
# Sets up the machine, builds and runs every test: the fuzz targets briefly
# and the suite under the address and undefined-behaviour sanitizers (one
# clang build holds both), the suite under the thread sanitizer, then the
# suite in the debug build, whose summary closes the output.
#   Q4_QUICK=1 scripts/test.sh   only the debug suite
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${Q4_JOBS:-2}

if [[ -z "${Q4_QUICK:-}" ]]; then
  echo "== build with the address and undefined-behaviour sanitizers (the suite and the fuzz targets)"
  # A clang build: the state-hash check below compares its player with the
  # gcc builds'.
  # A folder of the former gcc build of this preset is started afresh.
  if [[ -f build/asan/CMakeCache.txt ]] && ! grep -q '^Q4_BUILD_FUZZ:BOOL=ON' build/asan/CMakeCache.txt; then
    rm -rf build/asan
  fi
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"$jobs"

  echo "== fuzz targets (a few seconds each)"
  for target in $(find build/asan/fuzz -maxdepth 2 -type f -name 'q4_*_fuzz' | sort); do
    name=$(basename "$target" _fuzz)
    corpus="fuzz/${name#q4_}/corpus"
    work=$(mktemp -d)
    [[ -d "$corpus" ]] && cp -r "$corpus"/. "$work"/
    echo "-- $name"
    # Memory beyond the limits is a finding, as is undefined behaviour (the
    # fuzz build stops on it).
    "$target" -max_total_time="${Q4_FUZZ_SECONDS:-5}" -malloc_limit_mb=512 -rss_limit_mb=2048 -print_final_stats=0 \
      "$work" 2>&1 | tail -n 2
    rm -rf "$work"
  done

  echo "== suite under address and undefined-behaviour sanitizers"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j"$jobs" --timeout 300 | tail -n 5

  echo "== suite under the thread sanitizer"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j"$jobs"
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --preset tsan -j"$jobs" --timeout 300 | tail -n 5
fi

echo "== suite (debug build)"
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$jobs"
if [[ -z "${Q4_QUICK:-}" ]]; then
  echo "== the same run gives the same state in every build (gcc and clang)"
  scripts/check_state_hash.sh build/debug build/asan build/tsan
fi
ctest --preset debug -j"$jobs" --timeout 300
