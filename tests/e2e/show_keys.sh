#!/usr/bin/env bash
# Starts the show, presses Run, then Page Down, Home, Pause and Escape, reading the song position.
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
cd "$2"
out=$(mktemp)
"$program" >"$out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$out"' EXIT

run_dialog
show=$(wait_window "Tavrolumines TVL-02: Pavronic Lume-Ora") || fail "no show window"
wait_pos_above "$out" 0.02 || fail "the song position does not advance: $(tail -n 3 "$out")"

press "$show" Next  # Page Down: to the next whole pattern
wait_pos_above "$out" 1.0 || fail "Page Down did not seek: $(last_pos "$out")"

press "$show" Home
wait_pos_below "$out" 0.5 || fail "Home did not go back to the start: $(last_pos "$out")"

press "$show" Pause
wait_pos_frozen "$out" || fail "Pause did not freeze the clock: $(last_pos "$out")"
a=$(last_pos "$out")
sleep 0.8
b=$(last_pos "$out")
[ "$a" = "$b" ] || fail "Pause did not keep the clock frozen: $a then $b"
press "$show" Pause
wait_pos_above "$out" "$b" || fail "the second Pause did not let it run: $b then $(last_pos "$out")"
c=$(last_pos "$out")

press "$show" Escape
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "Escape did not end the show"
wait $pid && code=0 || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
grep -E '^(warning|error):' "$out" && fail "the show reported something"
echo "ok: seeks, pause and escape; last position $c"
