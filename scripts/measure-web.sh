#!/usr/bin/env bash
# Measures the web page: its download (raw, gzip, brotli), the first painted loading bar and the
# first frame from localhost and on slow phone connections (tests/web/MeasurePage.mjs).
#   scripts/measure-web.sh [WEB_DIR]      (default build/web; build it with scripts/build.sh web)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WEB_DIR="${1:-$ROOT/build/web}"
[[ -f "$WEB_DIR/popboard.html" ]] || { echo "measure-web: no web build in $WEB_DIR (scripts/build.sh web)" >&2; exit 1; }
exec node "$ROOT/tests/web/MeasurePage.mjs" "$WEB_DIR"
