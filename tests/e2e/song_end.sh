#!/usr/bin/env bash
# A show without Loop is heard to its song's last sample. The song's last half second is made loud
# noise (tvl02-bad-data's loud-end, which also writes what the show decodes of it); the show runs
# with the dialog's defaults, Page Down takes it to the last pattern, and what its sound device
# plays is recorded from a PulseAudio null sink's monitor until the show has ended. The recording
# must hold the whole loud tail: a show that closes its sound when the mixer has taken the last
# samples drops what the device still holds (about the last 170 ms).
# The Windows program's sound goes to the server TVL02_PULSE_DIR names; without one the script
# starts its own, and the Linux program plays there through SDL's PulseAudio driver.
#   song_end.sh PROGRAM MAKER HEARD BUILD_DIR
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/null_sink.sh"
ensure_display "$@"
program=$1 maker=$2 heard=$3 build=$4
dir=$(mktemp -d)
pid= recorder= null_sink_pid=
trap 'kill $pid $recorder $null_sink_pid 2>/dev/null || true; cd /; rm -rf "$dir"' EXIT
cd "$dir"
"$maker" "$build/datafile.dat" datafile.dat loud-end 500 tail.raw || fail "could not make the archive"

if [ -n "${TVL02_PULSE_DIR:-}" ] && [ -S "$TVL02_PULSE_DIR/native" ]; then
  server=unix:$TVL02_PULSE_DIR/native
else
  start_null_sink "$dir/pulse" || fail "no sound server"
  server=unix:$dir/pulse/native
fi
export SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=$server
parec --server="$server" -d null.monitor --raw --format=s16le --rate=44100 --channels=2 \
  --latency-msec=20 >recording.raw 2>parec.txt &
recorder=$!

"$program" >out.txt 2>err.txt &
pid=$!
run_dialog
show=$(wait_window "$show_title") || fail "no show window: $(cat err.txt)"
wait_pos_above out.txt 0.02 || fail "the show does not run: $(cat err.txt)"
to_last_pattern "$show" out.txt || fail "Page Down did not reach the last pattern"
ends_with_code_zero 30
sleep 0.5  # what the recorder still holds
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=
grep -E '^(warning|error):' err.txt && fail "the show reported something"
"$heard" tail.raw recording.raw || fail "the song was not heard to its end (show ended at $(last_pos out.txt))"
