#!/usr/bin/env bash
# Sets up, builds the debug, web, sanitizer and release builds, then runs every test through
# ctest: the unit and scenario tests of each layer, the fuzz corpus replays, the soak test and
# the browser test of the web page (skipped when chromium or the web build is missing). ctest's
# summary is the last line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Each stage's wall time and the processor time its programs used ("time: <stage> <wall>s, cpu
# <seconds>s"), to see where a CI run's hour goes; on a shared machine the processor time is the
# steadier figure.
children_cpu_seconds() {
  # User and system time of the finished children of shell $1: fields 16 and 17 of its stat
  # line, in clock ticks (the command name before them is one word here: bash).
  local fields
  read -r -a fields <"/proc/$1/stat"
  echo $(((fields[15] + fields[16]) / $(getconf CLK_TCK)))
}
timed() {
  local stage="$1" start=$SECONDS self=$BASHPID cpu_start status=0
  cpu_start=$(children_cpu_seconds "$self")
  shift
  "$@" || status=$?
  echo "time: $stage $((SECONDS - start))s, cpu $(($(children_cpu_seconds "$self") - cpu_start))s"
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
timed test-soak ctest --preset release --output-on-failure -L soak "$@" >"$soak_log" 2>&1 &
soak_pid=$!
trap 'kill "$soak_pid" 2>/dev/null || true' EXIT
# The sanitizer build only needs what its tests run (no benchmarks, no tools). In a subshell of
# its own so that its processor time leaves out the soak's.
(timed build-asan build_preset asan popboard_test_programs)
soak_status=0
wait "$soak_pid" || soak_status=$?
trap - EXIT
cat "$soak_log"
((soak_status == 0)) || exit "$soak_status"

# The same tests under the address and undefined-behaviour sanitizers first (the browser test
# needs no second run), then the plain run, whose summary is the last line.
timed test-asan ctest --preset asan --parallel "$JOBS" --output-on-failure -E web_page "$@"
# Its own "Total Test time" line gives this last stage's time.
exec ctest --preset debug --parallel "$JOBS" "$@"
