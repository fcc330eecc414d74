#!/usr/bin/env bash
# Takes the front end's screenshots and copies them into docs/screenshots/:
#   desktop-showcase.png   the desktop window (GL renderer under a virtual X display, xvfb-run)
#   web-showcase.png       the web page in headless Chromium after a tap on a bubble (the browser
#                          test "a tap on a showcase bubble presses it" takes it)
# Builds what it needs (release and web presets) unless POPBOARD_SKIP_BUILD=1. The raw shots land
# in build/screenshots/ first.
#   scripts/screenshots.sh [SCENE]     (default: showcase)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

scene="${1:-showcase}"
shots="$ROOT/build/screenshots"
docs="$ROOT/docs/screenshots"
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
xvfb-run -a -s '-screen 0 1024x768x24' "$ROOT/build/release/popboard" --scene "$scene" \
  --screenshot "$shots/desktop-$scene.png" --frames 30 --data-dir "$data"
cp "$shots/desktop-$scene.png" "$docs/"

echo "screenshots: web (showcase, through the browser test)"
rm -f "$shots/web-showcase.png"
set +e
POPBOARD_WEB_DIR="$ROOT/build/web" node "$ROOT/tests/web/run.mjs"
status=$?
set -e
if [[ $status -eq 77 ]]; then
  echo "screenshots: the browser test was skipped (see its message): no web screenshot" >&2
elif [[ $status -ne 0 || ! -f "$shots/web-showcase.png" ]]; then
  echo "screenshots: the browser test failed, so the web screenshot is missing or stale" >&2
  exit 1
else
  cp "$shots/web-showcase.png" "$docs/"
fi
ls -l "$docs"
