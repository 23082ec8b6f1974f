#!/usr/bin/env bash
# Installs what the show needs on Debian 12, builds everything (the data included), then either
# runs the show (`show`) or the whole test suite headless (`test`).
set -euo pipefail
mode=${1:-show}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TVL02_BUILD_DIR:-$here/build}

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libgtk-3-dev libmpg123-dev libmp3lame-dev libjpeg62-turbo-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libfftw3-dev libcairo2-dev libfreetype-dev libpng-dev fontconfig
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-play
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build_all() {
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$(nproc)"
}

install_packages
build_all
case "$mode" in
  show)
    cd "$build" && exec ./tvl02 ;;
  test)
    cd "$build"
    export SDL_AUDIODRIVER=dummy
    xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j "$(nproc)" ;;
  *)
    echo "usage: tools/setup.sh [show|test]" >&2; exit 2 ;;
esac
