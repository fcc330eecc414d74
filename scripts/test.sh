#!/usr/bin/env bash
# Sets up, builds the debug, web, sanitizer and release builds, then runs every test through
# ctest: the unit and scenario tests of each layer, the fuzz corpus replays, the soak test and
# the browser test of the web page (skipped when chromium or the web build is missing). ctest's
# summary is the last line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Each stage's wall time ("time: <stage> <seconds>s"), to see where a CI run's hour goes.
timed() {
  local stage="$1" start=$SECONDS
  shift
  "$@"
  echo "time: $stage $((SECONDS - start))s"
}

timed setup run_setup
timed build-debug build_preset debug
timed build-web build_preset web
timed build-asan build_preset asan
# Only what the soak test needs of the optimised build: the app tests and the game they start.
timed build-release build_preset release popboard_tests_app popboard
cd "$ROOT"
# The same tests under the address and undefined-behaviour sanitizers first (the browser test
# needs no second run), then the soak tests (label "soak": a long headless run that must not
# grow, only registered in the optimised build), then the plain run, whose summary is the last
# line.
timed test-asan ctest --preset asan --parallel "$JOBS" --output-on-failure -E web_page "$@"
timed test-soak ctest --preset release --output-on-failure -L soak "$@"
# Its own "Total Test time" line gives this last stage's time.
exec ctest --preset debug --parallel "$JOBS" "$@"
