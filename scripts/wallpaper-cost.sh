#!/usr/bin/env bash
# The frame cost of each animated wallpaper behind a live Classic board (level 1) in the desktop
# window (GL renderer, Mesa llvmpipe under a virtual X display, LP_NUM_THREADS=2 unless set,
# 720x1280 unless POPBOARD_SIZE says otherwise), against the same board on the plain background
# (the camera's flat colour, no backdrop), all timed by this one run.
#   scripts/wallpaper-cost.sh [FRAMES [RUNS]]   (frames timed per run, default 300; runs per
#                                               target, taken in turns, default 3)
# Each target's profile is made once by the headless console (policy accepted, wallpaper N
# chosen); each run copies it to a fresh folder and runs `popboard --frame-report FRAMES
# --play-to board` on it. The plain target runs on a copy of the content whose wallpaper table
# lacks the chosen wallpaper, so nothing is drawn behind the board. Prints each run's JSON line,
# then one JSON line with the medians and the ratios of medians against plain.
# Uses build/release/popboard (built first unless POPBOARD_SKIP_BUILD=1) or POPBOARD_GAME.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

frames="${1:-300}"
runs="${2:-3}"
game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"
size="${POPBOARD_SIZE:-720x1280}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"

if [[ "${POPBOARD_SKIP_BUILD:-0}" != 1 && -z "${POPBOARD_GAME:-}" ]]; then
  build_preset release popboard
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "wallpaper-cost: xvfb-run not found (package xvfb)" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The plain target's content: the shipped content with the last wallpaper left out of the table.
cp -r "$ROOT/content" "$work/plain-content"
python3 - "$work/plain-content/config/WallpaperConfig.json" <<'PY'
import json, sys
path = sys.argv[1]
table = json.load(open(path))
table["_wallpaperData"] = [w for w in table["_wallpaperData"] if w["_typeWallpaper"] != 8]
json.dump(table, open(path, "w"))
PY

# A profile past the policy with wallpaper N (1..9) current.
profile() {
  local folder="$work/profile-$1" content="$2"
  mkdir -p "$folder"
  printf 'frames 40\ntap PolicyView/okButton\nwait 3\nwallpaper %s\nwait 2\nquit\n' "$3" |
    "$game" --headless --data-dir "$folder" --content-dir "$content" >/dev/null 2>&1 || true
}
targets=(plain 1 2 3 4 5 6 7 8 9)
for t in "${targets[@]}"; do
  if [[ "$t" == plain ]]; then profile plain "$work/plain-content" 9; else profile "$t" "$ROOT/content" "$t"; fi
done

report() {
  local t="$1" folder content="$ROOT/content"
  folder="$(mktemp -d -p "$work")"
  cp -r "$work/profile-$t/." "$folder/"
  [[ "$t" == plain ]] && content="$work/plain-content"
  xvfb-run -a -s '-screen 0 1600x1600x24' "$game" --frame-report "$frames" --play-to board --scene game_universal \
    --data-dir "$folder" --content-dir "$content" --size "$size" 2>/dev/null | tail -n 1 | python3 -c "
import json, sys
r = json.loads(sys.stdin.read()); r['wallpaper'] = '$t'; print(json.dumps(r))"
}

lines=()
for ((i = 0; i < runs; ++i)); do
  for t in "${targets[@]}"; do lines+=("$(report "$t")"); done
done
printf '%s\n' "${lines[@]}"
python3 - "${lines[@]}" <<'PY'
import json, statistics, sys
reports = [json.loads(line) for line in sys.argv[1:]]
by = {}
for r in reports:
    if not r.get("reached"):
        sys.exit(f"wallpaper-cost: a run on wallpaper {r['wallpaper']} did not reach the board")
    by.setdefault(r["wallpaper"], []).append(r["medianMs"])
plain = statistics.median(by["plain"])
out = {"plainMedianMs": round(plain, 3)}
for t, ms in by.items():
    if t == "plain":
        continue
    out[f"wallpaper{t}MedianMs"] = round(statistics.median(ms), 3)
    out[f"wallpaper{t}OverPlain"] = round(statistics.median(ms) / plain, 2)
print(json.dumps(out))
PY
