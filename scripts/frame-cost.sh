#!/usr/bin/env bash
# The desktop window's frame cost with the GL renderer (Mesa llvmpipe under a virtual X display,
# LP_NUM_THREADS=2 unless set, a 720x1280 window unless POPBOARD_SIZE says otherwise): the menu, a
# live Classic board, a live Free board and a live arcade level against the empty scene, and the empty scene against a
# plain clear and swap, all timed by this one run.
#   scripts/frame-cost.sh [FRAMES [RUNS]]   (frames timed per run after the warm-up, default 600;
#                                            runs per target, taken in turns, default 3)
# Each run is `popboard --frame-report FRAMES` on a fresh data folder (vsync off for that run
# only): "clear" adds --clear-only to the empty scene, "menu", "board" and "free" add --play-to,
# which taps through the game as the headless bot does and stops there ("arcade" opens the
# arcade scene and presses its menu's Play: its board with lit targets, the countdown running). POPBOARD_SAMPLES passes
# --samples to every run; for a breakdown, POPBOARD_SKIP_LAYERS=backdrop,board,bubbles,targets,ui,text
# (any of them) leaves those out of every drawn frame and POPBOARD_COUNT_FRAGMENTS=1 adds each
# frame's fragments per pixel to the report (a read-back a frame: slower). Prints each run's JSON line (with the renderer's statistics of its last
# frame), then the ratios of medians (and of means) as one JSON line.
# Uses build/release/popboard (built first unless POPBOARD_SKIP_BUILD=1) or POPBOARD_GAME.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

frames="${1:-600}"
runs="${2:-3}"
game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"
size="${POPBOARD_SIZE:-720x1280}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
extra=(--size "$size")
[[ -n "${POPBOARD_SAMPLES:-}" ]] && extra+=(--samples "$POPBOARD_SAMPLES")
[[ -n "${POPBOARD_SKIP_LAYERS:-}" ]] && extra+=(--skip-layers "$POPBOARD_SKIP_LAYERS")
[[ "${POPBOARD_COUNT_FRAGMENTS:-0}" == 1 ]] && extra+=(--count-fragments)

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
  local folder
  folder="$(mktemp -d -p "$data")"
  xvfb-run -a -s '-screen 0 1600x1600x24' "$game" --frame-report "$frames" --data-dir "$folder" "${extra[@]}" "$@" \
    2>/dev/null | tail -n 1
}

lines=()
for ((i = 0; i < runs; ++i)); do
  lines+=("$(report --scene empty --clear-only)")
  lines+=("$(report --scene empty)")
  lines+=("$(report --scene game_universal --play-to menu)")
  lines+=("$(report --scene game_universal --play-to board)")
  lines+=("$(report --scene game_universal --play-to free)")
  lines+=("$(report --scene game_arcade --play-to arcade)")
done
printf '%s\n' "${lines[@]}"
python3 - "${lines[@]}" <<'PY'
import json, statistics, sys
reports = [json.loads(line) for line in sys.argv[1:]]
by = {}
for r in reports:
    by.setdefault(r["target"], []).append(r)
missing = [t for t in ("clear", "empty", "menu", "board", "free", "arcade") if t not in by]
if missing:
    sys.exit(f"frame-cost: no report for {missing}")
for target in ("menu", "board", "free", "arcade"):
    if not all(r["reached"] for r in by[target]):
        sys.exit(f"frame-cost: a {target} run did not reach its {target}")
def middle(target, key):
    return statistics.median(r[key] for r in by[target])
out = {f"{t}MedianMs": round(middle(t, "medianMs"), 3) for t in ("clear", "empty", "menu", "board", "free", "arcade")}
out["emptyOverClear"] = round(middle("empty", "medianMs") / middle("clear", "medianMs"), 2)
for t in ("menu", "board", "free", "arcade"):
    out[f"{t}OverEmpty"] = round(middle(t, "medianMs") / middle("empty", "medianMs"), 2)
    out[f"{t}OverEmptyMeans"] = round(middle(t, "meanMs") / middle("empty", "meanMs"), 2)
print(json.dumps(out))
PY
