#!/usr/bin/env bash
# Builds the decoders the show links (libjpeg-turbo, mpg123) as static libraries from Debian's own
# source packages, for builds that cannot use the system's shared ones:
#   fuzz   clang, instrumented like the fuzz harnesses (coverage, AddressSanitizer, UBSan)
#   mingw  MinGW-w64 x86_64 (posix threads), for the Windows build
#   wasm   emscripten, for the browser build (libjpeg-turbo alone: the browser decodes the song)
# Usage: tools/source_deps.sh fuzz|mingw|wasm PREFIX
# Headers go to PREFIX/include, libraries to PREFIX/lib. A library already built for the flavour
# (its stamp in PREFIX) is skipped. Sources and build trees live in $TVL02_SOURCE_CACHE, by
# default PREFIX/src; the package lists for the source entries are kept there as well.
set -euo pipefail

usage() { echo "usage: tools/source_deps.sh fuzz|mingw|wasm PREFIX" >&2; exit 2; }
[ $# -eq 2 ] || usage
flavour=$1
case "$flavour" in fuzz|mingw|wasm) ;; *) usage ;; esac
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
cache=${TVL02_SOURCE_CACHE:-$prefix/src}
mkdir -p "$cache" "$prefix/include" "$prefix/lib/pkgconfig"
cache=$(cd "$cache" && pwd)
jobs=${TVL02_JOBS:-$(nproc)}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

need_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# --- Source entries --------------------------------------------------------------------------
# The machine's own Debian entries (those for this release's suites), turned into deb-src
# entries in a private apt directory, so the system's configuration is left as it is.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "source_deps: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }
aptdir=$cache/apt

# deb822 files: each stanza of Types deb whose Suites are this release's becomes a deb-src stanza.
derive_deb822() {
  awk -v rel="$codename" '
    function flush() {
      if (stanza != "" && isdeb && ours && !off) print stanza "\n"
      stanza = ""; isdeb = 0; ours = 0; off = 0
    }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    /^Types:/ { if ($0 ~ /[ \t]deb([ \t]|$)/) isdeb = 1; stanza = stanza "Types: deb-src\n"; next }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == rel || index($i, rel "-") == 1) ours = 1 }
    /^Enabled:[ \t]*no/ { off = 1 }
    { stanza = stanza $0 "\n" }
    END { flush() }' "$1"
}

# One-line files: "deb [opts] URI SUITE COMPONENTS..." for this release becomes "deb-src ...".
derive_oneline() {
  awk -v rel="$codename" '
    $1 != "deb" { next }
    {
      i = 2
      if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
      suite = $(i + 1)
      if (suite == rel || index(suite, rel "-") == 1) { sub(/^deb/, "deb-src"); print }
    }' "$1"
}

apt_opts=()
prepare_apt() {
  apt_opts=(-o "Dir::Etc::SourceList=$aptdir/sources.list" -o "Dir::Etc::SourceParts=$aptdir/parts"
            -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
  # The cache belongs to whoever runs this; as root, apt's unprivileged user could not write to it.
  [ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")
  [ -f "$aptdir/updated" ] && return 0
  mkdir -p "$aptdir/parts" "$aptdir/lists/partial"
  : > "$aptdir/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && derive_deb822 "$f" > "$aptdir/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && derive_oneline "$f" >> "$aptdir/sources.list"
  done
  if ! grep -qs . "$aptdir/sources.list" "$aptdir"/parts/*; then
    echo "source_deps: no apt source entry for $codename to derive source entries from" >&2
    exit 1
  fi
  apt-get "${apt_opts[@]}" update -qq
  touch "$aptdir/updated"
}

# Unpacks source package $1 (the version of installed binary package $2 when there is one) under
# the cache and prints its directory.
fetch_source() {
  local src=$1 bin=$2 version dir dsc
  dir=$(ls -d "$cache/$src"/"${src}"_*.tree/ 2>/dev/null | head -n 1 || true)
  if [ -z "$dir" ]; then
    prepare_apt
    mkdir -p "$cache/$src"
    version=$(dpkg-query -W -f='${source:Version}' "$bin" 2>/dev/null || true)
    if [ -z "$version" ] || ! apt-cache "${apt_opts[@]}" showsrc "$src=$version" 2>/dev/null | grep -q .; then
      version=""
    fi
    # A mirror may lack an upstream's detached signature (.asc) although the index lists it;
    # everything apt did fetch is checked against the signed index, so the download may fail
    # on that file alone and the unpacking below checks that nothing else is missing.
    # apt's own words are kept and shown only when something else is missing.
    local log="$cache/$src/fetch.log"
    (cd "$cache/$src" && apt-get "${apt_opts[@]}" source -qq --download-only "$src${version:+=$version}") \
      >"$log" 2>&1 || true
    dsc=$(ls "$cache/$src"/"${src}"_*.dsc 2>/dev/null | head -n 1 || true)
    [ -n "$dsc" ] || { cat "$log" >&2; echo "source_deps: could not fetch the source of $src" >&2; exit 1; }
    local f
    for f in $(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $3 }' "$dsc"); do
      [ -f "$cache/$src/$f" ] && continue
      case "$f" in
        *.asc) echo "source_deps: $src: the mirror has no upstream signature $f (as expected; the" \
                    "other files are checked against Debian's signed index)" >&2 ;;
        *) cat "$log" >&2; echo "source_deps: $src: $f was not fetched" >&2; exit 1 ;;
      esac
    done
    dir=${dsc%.dsc}.tree
    rm -rf "$dir.partial"
    (cd "$cache/$src" && dpkg-source --no-check -x "$(basename "$dsc")" "$dir.partial") >&2
    mv "$dir.partial" "$dir"
  fi
  echo "${dir%/}"
}

# --- Compilers -------------------------------------------------------------------------------
case "$flavour" in
  fuzz)
    need_packages clang libclang-rt-14-dev cmake dpkg-dev
    cc=clang cxx=clang++
    cflags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
    ;;
  mingw)
    need_packages gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix cmake dpkg-dev
    host=x86_64-w64-mingw32
    cc=$host-gcc-posix cxx=$host-g++-posix
    cflags="-O2"
    ;;
  wasm)
    need_packages emscripten nodejs cmake dpkg-dev
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's own modules, with Debian's node
    cc=emcc cxx=em++
    cflags="-O2 -ffp-contract=off"
    ;;
esac

stamp() { echo "$prefix/.$1-$flavour.built"; }

build_jpeg() {
  [ -f "$(stamp libjpeg-turbo)" ] && return 0
  local src out args
  src=$(fetch_source libjpeg-turbo libjpeg62-turbo-dev)
  out=$cache/build-$flavour/libjpeg-turbo
  rm -rf "$out"
  mkdir -p "$out"
  args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
        -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
        -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_C_FLAGS_RELEASE="")
  case "$flavour" in
    # The assembly kernels are not instrumented; the fuzz build decodes through the C paths.
    fuzz) args+=(-DWITH_SIMD=OFF) ;;
    mingw)
      args+=(-DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=AMD64 -DCMAKE_AR="$(command -v "$host-ar")"
             -DCMAKE_RANLIB="$(command -v "$host-ranlib")" -DCMAKE_RC_COMPILER="$(command -v "$host-windres")")
      command -v nasm > /dev/null || args+=(-DWITH_SIMD=OFF) ;;
    # CMake's checks run their test programs under node; emscripten's own choice of node flags
    # is one that today's node rejects, and node's fetch cannot load a local .wasm.
    wasm) args+=(-DWITH_SIMD=OFF -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
                 "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch") ;;
  esac
  cmake -S "$src" -B "$out" "${args[@]}" > "$out.log" 2>&1 || { cat "$out.log" >&2; exit 1; }
  # The library alone: the sample programs would triple the build time.
  cmake --build "$out" -j "$jobs" --target jpeg-static >> "$out.log" 2>&1 || { tail -n 40 "$out.log" >&2; exit 1; }
  install -m 644 "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h "$out"/jconfig.h "$prefix/include"
  install -m 644 "$out"/libjpeg.a "$prefix/lib"
  install -m 644 "$out"/pkgscripts/libjpeg.pc "$prefix/lib/pkgconfig"
  basename "$src" .tree > "$(stamp libjpeg-turbo)"
}

build_mpg123() {
  [ -f "$(stamp mpg123)" ] && return 0
  local src out args
  src=$(fetch_source mpg123 libmpg123-dev)
  out=$cache/build-$flavour/mpg123
  rm -rf "$out"
  mkdir -p "$out"
  args=(--prefix="$prefix" --libdir="$prefix/lib" --includedir="$prefix/include" --enable-static
        --disable-shared --disable-modules)
  case "$flavour" in
    # Plain C synthesis, so the instrumentation sees all of the decoder.
    fuzz) args+=(--with-cpu=generic_fpu) ;;
    mingw) args+=(--host="$host") ;;
  esac
  (cd "$out" && CC="$cc" CXX="$cxx" CFLAGS="$cflags" "$src/configure" "${args[@]}") > "$out.log" 2>&1 ||
    { tail -n 40 "$out.log" >&2; exit 1; }
  make -C "$out" -j "$jobs" src/libmpg123/libmpg123.la >> "$out.log" 2>&1 || { tail -n 40 "$out.log" >&2; exit 1; }
  install -m 644 "$out"/src/libmpg123/mpg123.h "$src"/src/libmpg123/fmt123.h "$prefix/include"
  install -m 644 "$out"/src/libmpg123/.libs/libmpg123.a "$prefix/lib"
  install -m 644 "$out"/libmpg123.pc "$prefix/lib/pkgconfig"
  basename "$src" .tree > "$(stamp mpg123)"
}

build_jpeg
[ "$flavour" = wasm ] || build_mpg123
echo "source_deps: $flavour libraries in $prefix"
