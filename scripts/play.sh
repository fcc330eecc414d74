#!/usr/bin/env bash
# Sets up, builds the release game and starts it: the desktop window when there is a display,
# otherwise it tells how to play headless or in a browser. Arguments go to the game, so
#   scripts/play.sh --headless
# starts the automation console.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

run_setup
build_preset release popboard
game="$ROOT/build/release/popboard"
desktop="$(sed -n 's/^desktop=//p' "$ROOT/build/release/popboard-features.txt" 2>/dev/null || true)"

if [[ " $* " == *" --headless "* ]]; then
  exec "$game" "$@"
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && "$desktop" == ON ]]; then
  exec "$game" "$@"
fi

if [[ "$desktop" != ON ]]; then
  echo "PopBoard's desktop window is not part of this build."
else
  echo "There is no display to open PopBoard's window on."
fi
cat <<HINT
Play it another way:
  headless, driven by typed commands:  build/release/popboard --headless
  in a browser:                        scripts/serve-web.sh   (then open http://127.0.0.1:8080/)
HINT
