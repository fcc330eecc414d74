#!/usr/bin/env bash
# Installs what PopBoard needs on a Debian 12 machine: the Debian packages (only when some are
# missing, so a second run takes a moment) and the npm packages of package.json (only when
# node_modules is missing or older than package-lock.json). Run as root or as a user with sudo.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
  build-essential cmake ninja-build ccache g++ clang libclang-rt-14-dev lld
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libglfw3-dev libopenal-dev libpugixml-dev
  emscripten xvfb xauth mesa-utils libgl1-mesa-dri chromium
  fonts-comfortaa fonts-wqy-microhei fonts-material-design-icons-iconfont fonts-dejavu-core
  fonttools python3-fonttools imagemagick sox
)
# Node.js may come from elsewhere than Debian (with its own npm); Debian's packages would clash.
command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)

fail() {
  echo "setup: $*" >&2
  exit 1
}

if [[ ! -r /etc/debian_version ]] || ! command -v dpkg-query >/dev/null 2>&1; then
  fail "this script installs Debian packages; on another system install the equivalents of: ${PACKAGES[*]}"
fi

# One dpkg-query for all of them: packages it does not know are simply absent from its answer.
declare -A installed=()
while read -r name status; do
  [[ "$status" == "install ok installed" ]] && installed["${name%%:*}"]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for package in "${PACKAGES[@]}"; do
  [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    SUDO=()
  elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    fail "missing packages (${missing[*]}) and neither root nor sudo: install them as root"
  fi
  echo "setup: installing ${missing[*]}"
  log="$(mktemp)"
  trap 'rm -f "$log"' EXIT
  export DEBIAN_FRONTEND=noninteractive
  if ! "${SUDO[@]}" apt-get update -qq >"$log" 2>&1; then
    cat "$log" >&2
    fail "apt-get update failed"
  fi
  if ! "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    fail "apt-get install failed for: ${missing[*]}"
  fi
fi

# npm packages (playwright-core drives Debian's chromium; it never downloads a browser).
lock="$ROOT/package-lock.json"
marker="$ROOT/node_modules/.package-lock.json"
if [[ -f "$lock" ]] && { [[ ! -f "$marker" ]] || [[ "$lock" -nt "$marker" ]]; }; then
  echo "setup: installing npm packages"
  if ! (cd "$ROOT" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
    fail "npm ci failed (see the messages above)"
  fi
fi
