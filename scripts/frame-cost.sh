#!/usr/bin/env bash
# The desktop window's frame cost with the GL renderer (Mesa llvmpipe under a virtual X display):
# the home scene with a live Classic board against the empty scene, both timed by this one run.
#   scripts/frame-cost.sh [FRAMES [RUNS]]   (frames timed per run after the warm-up, default 600;
#                                            runs per scene, taken in turns, default 3)
# Each run is `popboard --scene NAME --frame-report FRAMES` (vsync off for that run only); the
# board run adds --play-to-board, which taps through the loading and the menu as the headless bot
# does and stops at the first live board. Prints each run's JSON line, then the ratio of the
# board's to the empty scene's frame time: medians of the runs' medians and of their means.
# Uses build/release/popboard (built first unless POPBOARD_SKIP_BUILD=1) or POPBOARD_GAME.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

frames="${1:-600}"
runs="${2:-3}"
game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"

if [[ "${POPBOARD_SKIP_BUILD:-0}" != 1 && -z "${POPBOARD_GAME:-}" ]]; then
  build_preset release popboard
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "frame-cost: xvfb-run not found (package xvfb)" >&2
  exit 1
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# One timed window run on a fresh data folder; its last line of standard output is the report.
report() {
  local scene="$1"
  shift
  local folder
  folder="$(mktemp -d -p "$data")"
  xvfb-run -a -s '-screen 0 1024x768x24' "$game" --scene "$scene" --frame-report "$frames" \
    --data-dir "$folder" "$@" 2>/dev/null | tail -n 1
}

lines=()
for ((i = 0; i < runs; ++i)); do
  lines+=("$(report empty)")
  lines+=("$(report game_universal --play-to-board)")
done
printf '%s\n' "${lines[@]}"
python3 - "${lines[@]}" <<'PY'
import json, statistics, sys
reports = [json.loads(line) for line in sys.argv[1:]]
empty = [r for r in reports if r["scene"] == "empty"]
board = [r for r in reports if r["scene"] == "game_universal"]
if not board or not all(r["boardLive"] for r in board):
    sys.exit("frame-cost: a board run did not time a live board")
def middle(runs, key):
    return statistics.median(r[key] for r in runs)
print(json.dumps({
    "emptyMedianMs": round(middle(empty, "medianMs"), 3),
    "boardMedianMs": round(middle(board, "medianMs"), 3),
    "medianRatio": round(middle(board, "medianMs") / middle(empty, "medianMs"), 2),
    "meanRatio": round(middle(board, "meanMs") / middle(empty, "meanMs"), 2),
}))
PY
