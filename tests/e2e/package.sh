#!/usr/bin/env bash
# The packages: cpack makes the .deb and the .tar.gz; the .deb holds the install tree under /usr
# (the programs in /usr/games, as its section asks) and nothing else; its control
# fields name the libraries the programs link; the .tar.gz holds the same tree relative; the
# desktop entry and the metainfo pass their validators; lintian finds no error and no warning.
# DESTDIR stages a /usr install below it.
#   package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

sorted() { LC_ALL=C sort; }
# The install tree relative to the prefix, and the same with the programs in games/.
tree=$(sorted <"$(dirname "$0")/installed_files.txt")
games_tree=$(echo "$tree" | sed 's|^bin/|games/|' | sorted)

DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/log" 2>&1 || fail "DESTDIR install: $(cat "$work/log")"
staged=$(cd "$work/stage" && find . -type f | sed 's|^\./||' | sorted)
[ "$staged" = "$(echo "$tree" | sed 's|^|usr/|')" ] ||
  fail "DESTDIR install differs: $staged"

(cd "$build" && cpack -G "DEB;TGZ" -B "$work/out") >"$work/log" 2>&1 || fail "cpack: $(cat "$work/log")"
deb=$work/out/tvl02_${version}_$(dpkg --print-architecture).deb
tgz=$work/out/tvl02-$version-Linux.tar.gz
[ -f "$deb" ] && [ -f "$tgz" ] || fail "packages missing: $(ls "$work/out")"

# Files only (directories end in /), without the leading ./
deb_files=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' | sorted)
want=$(echo "$games_tree" | sed 's|^|usr/|')
[ "$deb_files" = "$want" ] || fail ".deb contents differ: $(diff <(echo "$want") <(echo "$deb_files"))"
tgz_files=$(tar -tzf "$tgz" | grep -v '/$' | sed "s|^tvl02-$version-Linux/||" | sorted)
[ "$tgz_files" = "$tree" ] || fail ".tar.gz contents differ: $(diff <(echo "$tree") <(echo "$tgz_files"))"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tvl02 ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
for library in libsdl2-2.0-0 libgtk-3-0 libmpg123-0 libjpeg62-turbo libpng16-16 libgl1 libc6; do
  echo "$depends" | grep -Eq "(^|, )$library( |,|$)" || fail "Depends lacks $library: $depends"
done
echo "Depends: $depends"

mkdir "$work/unpacked"
dpkg-deb --extract "$deb" "$work/unpacked"
# The texts that carry the version carry the project's.
doc=$work/unpacked/usr/share
zcat "$doc/doc/tvl02/changelog.gz" | head -n 1 | grep -q "^tvl02 ($version) " || fail "the changelog's last entry is not $version"
grep -m 1 '<release ' "$doc/metainfo/org.tavrolumines.tvl02.metainfo.xml" | grep -qF "version=\"$version\"" ||
  fail "the metainfo's newest release is not $version"
for page in man6/tvl02.6 man1/tvl02-capture.1; do
  zcat "$doc/man/$page.gz" | head -n 1 | grep -qF "\"tvl02 $version\"" || fail "$page does not say $version"
done
desktop-file-validate "$work/unpacked/usr/share/applications/org.tavrolumines.tvl02.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$work/unpacked/usr/share/metainfo/org.tavrolumines.tvl02.metainfo.xml" ||
  fail "appstreamcli validate"
lintian --fail-on error,warning "$deb" || fail "lintian"
echo "ok: $(du -k "$deb" | cut -f1) KiB .deb, $(du -k "$tgz" | cut -f1) KiB .tar.gz"
