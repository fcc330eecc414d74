#!/usr/bin/env bash
# Builds the given presets (default: release). Presets: debug release asan fuzz web.
#   scripts/build.sh debug web
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

run_setup
presets=("$@")
((${#presets[@]})) || presets=(release)
for preset in "${presets[@]}"; do
  case "$preset" in
    debug | release | asan | fuzz | web) build_preset "$preset" ;;
    *) echo "build: unknown preset '$preset' (debug release asan fuzz web)" >&2; exit 2 ;;
  esac
done
