#!/usr/bin/env bash
# Without datafile.dat the show names the missing file on standard error and exits with code 0.
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
dir=$(mktemp -d)
cd "$dir"
out=$(mktemp)
"$program" >"$out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$dir" "$out"' EXIT
run_dialog
for _ in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the show did not end: $(cat "$out")"
wait $pid && code=0 || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
grep -q "error opening datafile.dat" "$out" || fail "no error text: $(cat "$out")"
echo "ok: $(grep 'error' "$out")"
