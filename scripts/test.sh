#!/usr/bin/env bash
# Sets up, builds the debug, web, sanitizer and release builds, then runs every test through
# ctest: the unit and scenario tests of each layer, the fuzz corpus replays, the soak test and
# the browser test of the web page (skipped when chromium or the web build is missing). ctest's
# summary is the last line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Each stage's wall time ("time: <stage> <seconds>s"), to see where a CI run's hour goes.
timed() {
  local stage="$1" start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "time: $stage $((SECONDS - start))s"
  return "$status"
}

timed setup run_setup
timed build-debug build_preset debug
timed build-web build_preset web
# Only what the soak test needs of the optimised build: the app tests and the game they start.
timed build-release build_preset release popboard_tests_app popboard
cd "$ROOT"

# The soak tests (label "soak": a long headless run that must not grow, only registered in the
# optimised build) keep one core busy for minutes and check memory, not time, so they run beside
# the sanitizer build instead of leaving the other cores idle. Their output follows the build.
soak_log="$ROOT/build/soak.log"
soak_start=$SECONDS
ctest --preset release --output-on-failure -L soak "$@" >"$soak_log" 2>&1 &
soak_pid=$!
trap 'kill "$soak_pid" 2>/dev/null || true' EXIT
# The sanitizer build only needs what its tests run (no benchmarks, no tools).
timed build-asan build_preset asan popboard_test_programs
soak_status=0
wait "$soak_pid" || soak_status=$?
trap - EXIT
cat "$soak_log"
echo "time: test-soak $((SECONDS - soak_start))s (beside build-asan)"
((soak_status == 0)) || exit "$soak_status"

# The same tests under the address and undefined-behaviour sanitizers first (the browser test
# needs no second run), then the plain run, whose summary is the last line.
timed test-asan ctest --preset asan --parallel "$JOBS" --output-on-failure -E web_page "$@"
# Its own "Total Test time" line gives this last stage's time.
exec ctest --preset debug --parallel "$JOBS" "$@"
