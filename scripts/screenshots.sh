#!/usr/bin/env bash
# Takes the game's screenshots and copies them into docs/screenshots/:
#   desktop-<state>.png   the GL renderer under a virtual X display (xvfb-run): the showcase window,
#                         then a new player's way through the game played by the console script
#                         scripts/screenshots/game-flow.txt (`popboard --headless --render`)
#   desktop-<shape>-<state>.png  the same run in a 3:4 (768x1024) and a 16:9 (1280x720) window, for
#                         the states classic, win, menu and free-select
#   web-<state>.png       the web page in headless Chromium: the browser tests take them while they
#                         play (tests/web/GameFlow.test.mjs, and Page.test.mjs for the showcase);
#                         web-<shape>-<state>.png the same four states with the window at 3:4 and 16:9
# States: consent, loading, classic (a board mid-level), classic-turned (after the half-way turn),
# win, menu, free-select, free-tutor (a Free board with the tutorial's first hint),
# free-multiplier (the second hint and a multiplier's praise), and showcase.
# Builds what it needs (release and web presets) unless POPBOARD_SKIP_BUILD=1; POPBOARD_GAME and
# POPBOARD_WEB_DIR point at other builds. The raw shots land in build/screenshots/ first.
#   scripts/screenshots.sh [SCENE]     (SCENE: a scene for the single window shot, default showcase)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

scene="${1:-showcase}"
shots="$ROOT/build/screenshots"
docs="$ROOT/docs/screenshots"
game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"
web="${POPBOARD_WEB_DIR:-$ROOT/build/web}"
flow="$ROOT/scripts/screenshots/game-flow.txt"
mkdir -p "$shots" "$docs"

if [[ "${POPBOARD_SKIP_BUILD:-0}" != 1 ]]; then
  run_setup
  build_preset release popboard
  build_preset web
fi

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "screenshots: xvfb-run not found (package xvfb)" >&2
  exit 1
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

echo "screenshots: desktop ($scene)"
xvfb-run -a -s '-screen 0 1024x768x24' "$game" --scene "$scene" \
  --screenshot "$shots/desktop-$scene.png" --frames 30 --data-dir "$data/window"
cp "$shots/desktop-$scene.png" "$docs/"

# The console answers each command with one line; a refused `press` (a bubble on the far face, or
# one already down) is part of playing, any other refusal means the shots are wrong.
echo "screenshots: desktop (the game, $flow)"
mapfile -t commands < <(grep -v -e '^[[:space:]]*$' -e '^[[:space:]]*#' "$flow")
rm -f "$shots"/desktop-{consent,loading,classic,classic-turned,win,menu,free-select,free-tutor,free-multiplier}.png
mapfile -t answers < <(cd "$shots" && xvfb-run -a -s '-screen 0 1024x768x24' "$game" --headless --render \
  --script "$flow" --data-dir "$data/flow" --seed 7 --now 2024-05-01T10:00:00)
# Every command answered, and none but a press refused.
check_answers() {
  local label="$1"
  if ((${#answers[@]} != ${#commands[@]})); then
    echo "screenshots: $label: the console answered ${#answers[@]} of ${#commands[@]} commands" >&2
    return 1
  fi
  local failed=0 i
  for i in "${!commands[@]}"; do
    if [[ "${answers[$i]}" == *'"ok":false'* && "${commands[$i]}" != press\ * ]]; then
      echo "screenshots: $label: '${commands[$i]}' failed: ${answers[$i]}" >&2
      failed=1
    fi
  done
  return $failed
}
check_answers "the game" || exit 1
# Every bubble of the first level (16) and the run of Free presses (8) must have popped.
popped=0
for answer in "${answers[@]}"; do
  [[ "$answer" == *'"popped":true'* ]] && popped=$((popped + 1))
done
if ((popped != 24)); then
  echo "screenshots: $popped presses popped a bubble, not 24: the boards changed, so $flow needs new bubble numbers" >&2
  exit 1
fi
# The script ends with `state`: the level won, and the Free board with its tutorial still up.
if ! node -e '
  const state = JSON.parse(process.argv[1]);
  const screens = state.screens || [];
  const ok = state.data && state.data.PlayerData.IdLastLevel === 1 &&
    screens.includes("ScreenGameFreeMode") && screens.includes("ScreenTutor");
  if (!ok) { console.error(`screens ${JSON.stringify(screens)}`); process.exit(1); }
' "${answers[-1]}"; then
  echo "screenshots: the game did not end where $flow expects (level 1 won, a Free board under the tutorial)" >&2
  exit 1
fi
for file in "$shots"/desktop-*.png; do
  cp "$file" "$docs/"
done

# The same way through the game in a 3:4 window (a tablet, a landscape browser) and a 16:9 one (a
# desktop): the level, the win screen, the menu and the Free selection of each.
for shape in 3x4:768x1024 16x9:1280x720; do
  name="${shape%%:*}" size="${shape#*:}"
  echo "screenshots: desktop at $name ($size)"
  sed "s/screenshot desktop-/screenshot desktop-$name-/" "$flow" > "$data/flow-$name.txt"
  rm -f "$shots"/desktop-"$name"-*.png
  mapfile -t answers < <(cd "$shots" && xvfb-run -a -s "-screen 0 ${size}x24" "$game" --headless --render --size "$size" \
    --script "$data/flow-$name.txt" --data-dir "$data/flow-$name" --seed 7 --now 2024-05-01T10:00:00)
  check_answers "the game at $name" || exit 1
  for state in classic win menu free-select; do
    cp "$shots/desktop-$name-$state.png" "$docs/"
  done
done

echo "screenshots: web (through the browser tests)"
rm -f "$shots"/web-*.png
set +e
POPBOARD_WEB_DIR="$web" node "$ROOT/tests/web/run.mjs"
status=$?
set -e
if [[ $status -eq 77 ]]; then
  echo "screenshots: the browser tests were skipped (see their message): no web screenshots" >&2
elif [[ $status -ne 0 ]]; then
  echo "screenshots: the browser tests failed, so the web screenshots are missing or stale" >&2
  exit 1
else
  cp "$shots"/web-*.png "$docs/"
fi
ls -l "$docs"
