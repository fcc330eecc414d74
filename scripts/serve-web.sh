#!/usr/bin/env bash
# Builds the web page and serves build/web on http://127.0.0.1:PORT/ (default 8080) until Ctrl+C.
#   scripts/serve-web.sh [PORT]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

port="${1:-8080}"
run_setup
build_preset web
exec node "$ROOT/tests/web/StaticServer.mjs" "$ROOT/build/web" "$port"
