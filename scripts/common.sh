# Shared by the scripts in this folder (sourced, not run).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${POPBOARD_JOBS:-$(nproc)}"

# Compiler cache hits across clones of the repository (CI builds a fresh clone each time).
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
# Without a warm compiler cache (CI from a fresh clone, or the cache switched off) the builds take
# the settings that make a cold build cheaper (CMake option POPBOARD_COLD_BUILD: precompiled
# headers, line tables as debug information); with one they would only miss it.
if [[ -z "${POPBOARD_COLD_BUILD:-}" ]]; then
  if [[ "${CI:-}" == true || -n "${CCACHE_DISABLE:-}" ]] || ! command -v ccache >/dev/null 2>&1; then
    POPBOARD_COLD_BUILD=ON
  else
    POPBOARD_COLD_BUILD=OFF
  fi
fi
# emcc's JavaScript optimiser needs Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Configures and builds one preset (debug, release, asan, fuzz or web), optionally only the named
# targets. Output goes to build/<preset>.log; on failure its end is shown.
build_preset() {
  local preset="$1"
  shift
  local targets=()
  (($#)) && targets=(--target "$@")
  local log="$ROOT/build/$preset.log"
  mkdir -p "$ROOT/build"
  if [[ "$preset" == web ]] && ! command -v emcc >/dev/null 2>&1; then
    echo "build: emcc not found: run scripts/setup.sh (package emscripten)" >&2
    return 1
  fi
  echo "build: $preset"
  if ! (cd "$ROOT" && cmake --preset "$preset" -DPOPBOARD_COLD_BUILD="$POPBOARD_COLD_BUILD" >"$log" 2>&1 &&
        cmake --build --preset "$preset" --parallel "$JOBS" "${targets[@]}" >>"$log" 2>&1); then
    tail -n 60 "$log" >&2
    echo "build: $preset failed (full log: $log)" >&2
    return 1
  fi
}

run_setup() {
  if [[ "${POPBOARD_SKIP_SETUP:-0}" != 1 ]]; then
    "$ROOT/scripts/setup.sh"
  fi
}
