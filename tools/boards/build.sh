#!/usr/bin/env bash
# Builds the board preview against a debug build tree (default build/boards; configure and build
# it first, e.g. `cmake -S . -B build/boards -G Ninja && ninja -C build/boards popboard`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tree="${1:-$root/build/boards}"
g++ -std=c++20 -g -O1 -DFMT_HEADER_ONLY -DGLM_ENABLE_EXPERIMENTAL -DGLM_FORCE_RADIANS -DPOPBOARD_HAS_DESKTOP=1 \
  -DPOPBOARD_CONTENT_DIR="\"$root/content\"" -I"$root" -isystem /usr/include/stb -isystem /usr/include/AL \
  "$root/tools/boards/BoardPreview.cpp" -o "$tree/board_preview" \
  "$tree/libpopboard_app_core.a" "$tree/libpopboard_backend_headless.a" "$tree/libpopboard_backend_desktop.a" \
  -lglfw -lGLX -lOpenGL -lopenal "$tree/libpopboard_game.a" "$tree/libpopboard_platform.a" "$tree/libpopboard_engine.a" -lpthread
echo "built $tree/board_preview"
