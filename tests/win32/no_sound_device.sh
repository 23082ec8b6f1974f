#!/usr/bin/env bash
# Without any sound output (under Wine: no PulseAudio server and no ALSA card) the show names the
# failure on standard error after the dialog and exits with code 0.
#   no_sound_device.sh PROGRAM BUILD_DIR   (BUILD_DIR holds datafile.dat)
source "$(dirname "$0")/../e2e/lib.sh"
ensure_display "$@"
program=$1
cd "$2"
out=$(mktemp)
trap 'kill $pid 2>/dev/null || true; rm -f "$out"' EXIT
"$program" >"$out" 2>&1 &
pid=$!
run_dialog
ends_with_code_zero 60  # after loading and the black pause
grep -q "^error: Error initializing output device." "$out" || fail "no error text: $(grep -v '^ALSA' "$out" | tail -n 3)"
grep -q '^songpos' "$out" && fail "the show ran without sound"
echo "ok: $(grep '^error' "$out")"
