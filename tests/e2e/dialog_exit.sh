#!/usr/bin/env bash
# "Exit" in the setup dialog ends the process at once with code 0, says nothing and opens no show
# window. A copy of the program runs in a folder without data: had Run been pressed instead, it
# would end too, but with "error opening datafile.dat".
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
dir=$(mktemp -d)
cd "$dir"
cp "$program" ./show
./show >out.txt 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$dir"' EXIT
dialog=$(wait_window "Tavrolumines") || fail "no setup dialog"
press "$dialog" Escape  # does nothing
sleep 0.5
kill -0 $pid 2>/dev/null || fail "Escape closed the dialog"
press "$dialog" alt+x  # Exit's mnemonic
for _ in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "Exit did not end the process"
wait $pid && code=0 || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
grep -E "^(error|warning):" out.txt && fail "the show started instead"
echo "ok"
