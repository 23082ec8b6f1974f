#!/usr/bin/env bash
# Installs what the show needs on Debian 12, builds everything (the data included), then either
# runs the show (`show`), the whole test suite headless (`test`, the Windows build under Wine and
# the browser build in headless Chromium included), builds the Windows release zip (`windows`), or
# builds the show for the browser into build-web/ (`web`).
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
  xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils fonts-play ffmpeg
)

# The test mode's ES 3 build (OpenGL ES 3.0 through the show's own fixed-function layer, on Mesa's
# ES 3 under Xvfb); its second and third runs: the sanitizers and the fuzz harnesses (clang); the
# packaging tests: dpkg-shlibdeps, lintian and the desktop entry's and metainfo's validators; a
# sound server whose output can be recorded (PulseAudio's null sink, parec).
test_packages=(libgles-dev libegl-dev clang libclang-rt-14-dev dpkg-dev lintian desktop-file-utils appstream
  pulseaudio pulseaudio-utils)

# The Windows build (MinGW-w64, GoogleTest's sources, zip) and its tests (Wine, PulseAudio).
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  googletest zip wine64 wine pulseaudio
)

# The browser build (Debian's emscripten; node with its npm, Debian's where there is none) and its
# tests (Debian's Chromium).
web_packages=(emscripten chromium zip)
command -v node > /dev/null || web_packages+=(nodejs)
command -v npm > /dev/null || web_packages+=(npm)

install_packages() {
  local missing=()
  for p in "${packages[@]}" ${extra_packages[@]+"${extra_packages[@]}"}; do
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

# The show drawn through the fixed-function layer on OpenGL ES 3.0, and the layer's tests: its
# pictures against those of the default build above (desktop GL), feature by feature and still by
# still, and no shader compiled once the music plays.
es3_tests() {
  local es3=${TVL02_ES3_BUILD_DIR:-$here/build-es3}
  cmake -S "$here" -B "$es3" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVL02_GL=es3 -DTVL02_LEGACY_BUILD_DIR="$build" \
    -DTVL02_BENCH=OFF
  cmake --build "$es3" -j "$(nproc)"
  (cd "$es3/tests" && bash "$here/tools/with_xvfb.sh" 1024x768x24 ctest --output-on-failure)
}

# The test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer. The data
# tools leak by design (they run once and exit), so leak detection is off while they make the
# data and for their own tests; the show's tests run with it on.
sanitizer_tests() {
  local asan=${TVL02_ASAN_BUILD_DIR:-$here/build-asan}
  local supp=$here/tests/reliability/lsan.supp
  # The two-pass soak under LeakSanitizer takes seven to nine minutes on 16 cores, beside
  # the rest of the suite; on a small machine it is left out unless TVL02_SOAK_TEST=ON asks.
  local soak=OFF
  [ "$(nproc)" -ge 8 ] && soak=ON
  cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVL02_SANITIZE=ON -DTVL02_BENCH=OFF \
    -DTVL02_SOAK_TEST="${TVL02_SOAK_TEST:-$soak}"
  ASAN_OPTIONS=detect_leaks=0 cmake --build "$asan" -j "$(nproc)"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # intercept_tls_get_addr=0: the sanitizer's record of dynamic TLS guesses a block's bounds from
  # the bytes before it when the block lies 16 bytes past a page, and a heap block of GL's there
  # makes the leak check read a wild range and crash. Left to the allocator, those blocks are
  # found from the thread's own vector like any other heap block.
  (cd "$asan/tests" && ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS="suppressions=$supp" \
     bash "$here/tools/with_xvfb.sh" 1024x768x24 ctest --output-on-failure -j "$(nproc)")
  local tool
  for tool in "$asan"/tools/*/; do
    [ -n "$(cd "$tool" && ctest -N | grep -E '^ *Test +#')" ] || continue
    (cd "$tool" && ASAN_OPTIONS=detect_leaks=0 \
       bash "$here/tools/with_xvfb.sh" 1024x768x24 ctest --output-on-failure -j "$(nproc)")
  done
}

# Each fuzz harness for a short, bounded time on the kept seeds and the normal build's data. The
# configure step builds the instrumented decoders from Debian's source packages (once per build
# folder; TVL02_SOURCE_CACHE keeps the downloads and build trees elsewhere).
fuzz_runs() {
  local fuzz=${TVL02_FUZZ_BUILD_DIR:-$here/build-fuzz}
  cmake -S "$here" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DTVL02_FUZZ=ON -DTVL02_TESTING=OFF -DTVL02_BENCH=OFF
  cmake --build "$fuzz" -j "$(nproc)" --target tvl02-fuzz-archive tvl02-fuzz-archive-full tvl02-fuzz-jpeg \
    tvl02-fuzz-sound
  bash "$here/fuzz/run.sh" "$fuzz" "$build" "${TVL02_FUZZ_SECONDS:-60}"
}

# The Windows programs, cross-built with the data of the Linux build above, and the release zip.
# A release build: without debug information the big test program links in a fraction of the time.
windows_build() {
  windows=${TVL02_WINDOWS_BUILD_DIR:-$here/build-windows}
  cmake -S "$here" -B "$windows" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTVL02_HOST_BUILD_DIR="$build"
  cmake --build "$windows" -j "$(nproc)" --target all tvl02-windows-zip
}

# The Windows test program and the Windows programs end to end, under Wine.
windows_tests() {
  windows_build
  bash "$here/tools/with_xvfb.sh" 1024x768x24 bash "$here/tools/windows_tests.sh" "$windows" "$build"
}

# The show in WebAssembly for the browser, with the data of the Linux build above: the page, the
# program and datafile.dat in build-web/, to be served as they are.
web_build() {
  web=${TVL02_WEB_BUILD_DIR:-$here/build-web}
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's own modules, with any node
  # CMake's checks run their test programs under node, without the flags emscripten would add.
  emcmake cmake -S "$here" -B "$web" -DCMAKE_BUILD_TYPE=Release -DTVL02_HOST_BUILD_DIR="$build" \
    -DTVL02_LEGACY_BUILD_DIR="$build" "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
    -DTVL02_TESTING="${1:-OFF}"
  cmake --build "$web" -j "$(nproc)"
}

# The page in headless Chromium: the show, its keys and clock, the stills against the Linux
# build's, the errors.
web_tests() {
  web_build ON
  (cd "$web" && bash "$here/tools/with_xvfb.sh" 1024x768x24 ctest --output-on-failure)
}

[ "$mode" = test ] && extra_packages=("${test_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}")
[ "$mode" = windows ] && extra_packages=("${windows_packages[@]}")
[ "$mode" = web ] && extra_packages=("${web_packages[@]}")
install_packages
build_all
case "$mode" in
  show)
    cd "$build" && exec ./tvl02 ;;
  test)
    cd "$build"
    export SDL_AUDIODRIVER=dummy
    bash "$here/tools/with_xvfb.sh" 1024x768x24 ctest --output-on-failure -j "$(nproc)"
    es3_tests
    sanitizer_tests
    fuzz_runs
    windows_tests
    web_tests ;;
  windows)
    windows_build
    echo "$windows/tvl02-windows-x64.zip" ;;
  web)
    web_build
    echo "$web (and $web/tvl02-web.zip): serve it, for example: python3 -m http.server --bind 127.0.0.1 -d $web 8000" ;;
  *)
    echo "usage: tools/setup.sh [show|test|windows|web]" >&2; exit 2 ;;
esac
