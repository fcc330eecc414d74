#!/usr/bin/env bash
# Photographs the games service's screens (the sign-in sheet, the achievements, the leaderboard and
# an achievement's banner over a board) into docs/screenshots/games/:
#   desktop-games-<state>.png  the GL renderer under a virtual X display, playing
#                              scripts/screenshots/games-flow.txt (`popboard --headless --render`)
#   web-games-<state>.png      the web page in headless Chromium (tests/web/GamesService.test.mjs)
# Uses build/release/popboard and build/web (POPBOARD_GAME, POPBOARD_WEB_DIR point elsewhere).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

shots="$ROOT/build/screenshots"
docs="$ROOT/docs/screenshots/games"
game="${POPBOARD_GAME:-$ROOT/build/release/popboard}"
flow="$ROOT/scripts/screenshots/games-flow.txt"
mkdir -p "$shots" "$docs"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

echo "screenshots: desktop (the games service, $flow)"
(cd "$shots" && xvfb-run -a -s '-screen 0 1024x768x24' "$game" --headless --render \
  --script "$flow" --data-dir "$data/flow" --seed 7 --now 2024-05-01T10:00:00 > "$data/answers.txt")
if grep -q '"ok":false' <(grep -v '"popped"\|"press"' "$data/answers.txt"); then
  echo "screenshots: a command of $flow was refused:" >&2
  grep '"ok":false' "$data/answers.txt" | grep -v 'bubble' >&2 || true
fi
for state in leaderboard achievements signin banner; do cp "$shots/desktop-games-$state.png" "$docs/"; done

echo "screenshots: web (tests/web/GamesService.test.mjs)"
POPBOARD_WEB_DIR="${POPBOARD_WEB_DIR:-$ROOT/build/web}" node --test "$ROOT/tests/web/GamesService.test.mjs"
for state in leaderboard achievements signin banner; do cp "$shots/web-games-$state.png" "$docs/"; done
echo "screenshots: docs/screenshots/games/"
