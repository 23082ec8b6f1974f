#!/usr/bin/env bash
# Without datafile.dat the show names the missing file on standard error and exits with code 0. A
# copy of the program runs from a folder of its own: beside the build's, it would find the build's.
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
dir=$(mktemp -d)
cd "$dir"
cp "$program" ./show
out=$(mktemp)
./show >"$out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$dir" "$out"' EXIT
run_dialog
ends_with_code_zero 20
grep -q "error opening datafile.dat" "$out" || fail "no error text: $(cat "$out")"
echo "ok: $(grep 'error' "$out")"
