#!/usr/bin/env bash
# The install, used from anywhere: `cmake --install` into a temporary prefix lays out exactly the
# installed files; the show started from an empty folder finds the installed data, plays and ends
# on Escape with code 0; the same after the whole prefix is moved elsewhere. The installed capture
# tool draws the same still from there as the build's. Without any datafile.dat the text stays
# "error opening datafile.dat".
#   installed_show.sh BUILD_DIR TEST_PROGRAM
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
build=$1 test_program=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; cd /; rm -rf "$work"' EXIT

# Every file an install lays out, relative to the prefix.
expected_files=$(LC_ALL=C sort <"$(dirname "$0")/installed_files.txt")

prefix=$work/first/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install failed: $(cat "$work/install.log")"
listed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$listed" = "$expected_files" ] || fail "installed files differ: $(diff <(echo "$expected_files") <(echo "$listed"))"
cmp -s "$build/datafile.dat" "$prefix/share/tvl02/datafile.dat" || fail "the installed data is not the build's"
# The same program built to report its song position, beside the installed one.
cp "$test_program" "$prefix/bin/tvl02-test"

# Return in the setup dialog until it goes: a key sent before the dialog is mapped is lost, and a
# second program on the same display can be that quick.
run_until_dialog_goes() {
  local dialog
  dialog=$(wait_window "Tavrolumines") || fail "no setup dialog"
  for _ in $(seq 1 30); do
    press "$dialog" Return
    sleep 0.5
    xwininfo -root -tree 2>/dev/null | grep -qF "\"Tavrolumines\": (" || return 0
  done
  fail "the setup dialog does not take Return"
}

# play PROGRAM: from a fresh empty folder, the dialog, Run, the song moves, Escape, code 0.
play() {
  local folder out
  folder=$(mktemp -d "$work/empty-XXXX")
  out=$work/play.txt
  (cd "$folder" && exec "$1" >"$out" 2>&1) &
  pid=$!
  run_until_dialog_goes
  local show
  show=$(wait_window "Tavrolumines TVL-02: Pavronic Lume-Ora") || fail "no show window: $(cat "$out")"
  wait_pos_above "$out" 0.02 || fail "the song position does not advance: $(tail -n 3 "$out")"
  press "$show" Escape
  for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && fail "Escape did not end the show"
  local code
  wait $pid && code=0 || code=$?
  pid=
  [ "$code" -eq 0 ] || fail "exit code $code: $(cat "$out")"
  grep -E '^(warning|error):' "$out" && fail "the show reported something"
  [ -z "$(ls -A "$folder")" ] || fail "the show wrote into its folder: $(ls -A "$folder")"
}

# still CAPTURE PNG: a still of song position 2 from a fresh empty folder, no --data.
still() {
  local folder
  folder=$(mktemp -d "$work/empty-XXXX")
  (cd "$folder" && "$1" --size 320x240 --still 2 --out "$2") >"$work/still.txt" 2>&1 ||
    fail "$1 drew no still: $(cat "$work/still.txt")"
}

play "$prefix/bin/tvl02-test"
(cd "$build" && ./tvl02-capture --size 320x240 --still 2 --out "$work/from-build.png") >"$work/still.txt" 2>&1 ||
  fail "the build's capture tool drew no still: $(cat "$work/still.txt")"
still "$prefix/bin/tvl02-capture" "$work/installed.png"
cmp -s "$work/from-build.png" "$work/installed.png" || fail "the installed capture draws another picture"

moved=$work/moved/elsewhere
mkdir -p "$work/moved"
mv "$prefix" "$moved"
[ ! -e "$prefix" ] || fail "the first prefix is still there"
play "$moved/bin/tvl02-test"
still "$moved/bin/tvl02-capture" "$work/moved.png"
cmp -s "$work/from-build.png" "$work/moved.png" || fail "the moved capture draws another picture"

# Neither in the current folder nor installed: the show's text, as before.
rm "$moved/share/tvl02/datafile.dat"
folder=$(mktemp -d "$work/empty-XXXX")
(cd "$folder" && "$moved/bin/tvl02-capture" --still 2 --out "$work/none.png") >"$work/none.txt" 2>&1 && code=0 || code=$?
[ "$code" -eq 1 ] || fail "capture without data: exit code $code"
grep -q "error opening datafile.dat" "$work/none.txt" || fail "no error text: $(cat "$work/none.txt")"
echo "ok: installed, moved, played and captured from empty folders"
