#!/usr/bin/env bash
# The Windows programs under Wine, inside an X server (tools/with_xvfb.sh):
#   windows_tests.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# Makes a fresh Wine prefix and starts a PulseAudio server with a null sink, which plays in real
# time, for Wine's sound. Then runs every test of tvl02-windows-tests.exe in a process of its own
# (as CTest runs the Linux suite), and the end-to-end scripts of tests/e2e with tvl02-test.exe;
# the damaged archives come from the Linux build's tvl02-bad-data. Exit status 0 when all pass.
set -uo pipefail
windows=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../tests/e2e
jobs=${TVL02_WINE_JOBS:-$(nproc)}
work=$(mktemp -d)
export TVL02_WINE_PREFIX=$work/prefix TVL02_PULSE_DIR=$work/pulse
mkdir -p "$TVL02_PULSE_DIR" "$work/logs"

pulse=
# Ends every process of the prefix: each end-to-end script brings its own X server, and Wine's
# desktop process stays with the display it was started on.
stop_wine() {
  WINEPREFIX=$TVL02_WINE_PREFIX "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k 2>/dev/null
}
cleanup() {
  stop_wine
  [ -n "$pulse" ] && kill "$pulse" 2>/dev/null && wait "$pulse" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$e2e/null_sink.sh"
start_null_sink "$TVL02_PULSE_DIR"
sink_started=$?
pulse=$null_sink_pid
[ "$sink_started" -eq 0 ] || exit 1

started=$(date +%s)
"$here/wine_run.sh" --make-prefix || { echo "could not make the Wine prefix" >&2; exit 1; }
echo "Wine prefix made in $(( $(date +%s) - started )) s"

# ---- The test program, one process per test ----
cd "$windows"
"$here/wine_run.sh" tvl02-windows-tests.exe --gtest_list_tests >"$work/list.txt" 2>/dev/null
# Suites start in column 0 and end in a dot; tests are indented; parameters follow a '#'.
awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}' "$work/list.txt" >"$work/names.txt"
total=$(wc -l <"$work/names.txt")
[ "$total" -gt 0 ] || { echo "the test program lists no tests" >&2; exit 1; }
export work here
# A Wine process that never started prints nothing (seen about once in a thousand under load):
# a run whose log has no line of GoogleTest's goes once more.
run_one() {
  local log=$work/logs/${1//\//_}.log try
  for try in 1 2; do
    "$here/wine_run.sh" tvl02-windows-tests.exe --gtest_filter="$1" >"$log" 2>&1 && { echo "pass $1"; return; }
    grep -q '^\[' "$log" && break
    echo "note: $1 printed nothing; run again" >>"$work/logs/retried.txt"
  done
  echo "FAIL $1"
}
export -f run_one
xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} <"$work/names.txt" >"$work/results.txt"
failed=$(grep -c '^FAIL' "$work/results.txt")
for name in $(grep '^FAIL' "$work/results.txt" | cut -c6-); do
  echo "---- $name"
  tail -n 30 "$work/logs/${name//\//_}.log"
done
[ -f "$work/logs/retried.txt" ] && cat "$work/logs/retried.txt"
echo "Windows test program: $((total - failed)) of $total tests passed"

# ---- The real programs, end to end ----
wrap() {  # wrap SCRIPT EXE: a script that runs the program under Wine
  printf '#!/usr/bin/env bash\nexec "%s" "%s" "$@"\n' "$here/wine_run.sh" "$2" >"$1"
  chmod +x "$1"
}
wrapper=$work/tvl02-test
wrap "$wrapper" "$windows/tvl02-test.exe"
# A copy of the program in a folder without data: beside the build's copy it would find the build's.
mkdir -p "$work/alone"
cp "$windows/tvl02-test.exe" "$work/alone/"
wrap "$work/tvl02-test-alone" "$work/alone/tvl02-test.exe"
export TVL02_SHOW_TITLE="Tavrolumines TVL-02: Pavronic Lume-Ora "  # the anti-aliased window's
e2e_failed=0 e2e_total=0
run_e2e() {
  local name=$1
  shift
  e2e_total=$((e2e_total + 1))
  stop_wine
  if bash "$@" >"$work/logs/e2e-$name.log" 2>&1; then
    echo "pass end to end: $name: $(tail -n 1 "$work/logs/e2e-$name.log")"
  else
    echo "FAIL end to end: $name"
    tail -n 20 "$work/logs/e2e-$name.log"
    e2e_failed=$((e2e_failed + 1))
  fi
}
run_e2e keys "$e2e/show_keys.sh" "$wrapper" "$windows"
run_e2e dialog-exit "$e2e/dialog_exit.sh" "$wrapper"
run_e2e dialog-modes "$e2e/dialog_modes.sh" "$wrapper" "Wine Display Driver"
run_e2e dialog-boxes "$e2e/dialog_boxes.sh" "$wrapper"
run_e2e error-box-missing-data "$e2e/error_box.sh" "$work/tvl02-test-alone" missing-data
run_e2e error-box-no-mode "$e2e/error_box.sh" "$wrapper" no-mode
run_e2e ignored-argument "$e2e/data_beside_program.sh" "$wrapper" 'C:\Users\viewer\Desktop\holiday.jpg'
run_e2e startup-screen "$e2e/startup_screen.sh" "$wrapper" "$windows"
run_e2e missing-datafile "$e2e/missing_datafile.sh" "$work/tvl02-test-alone"
run_e2e data-beside-program "$e2e/data_beside_program.sh" "$wrapper"
run_e2e song-end "$e2e/song_end.sh" "$wrapper" "$linux/tests/e2e/tvl02-bad-data" \
  "$linux/tests/e2e/tvl02-heard-end" "$linux"
# Wine's own processes add their share to the show's peak memory. (The song whose tag claims four
# billion frames plays on Windows: there the decoder's file offsets have 32 bits, it drops a count
# that does not fit, and the scan measures the stream instead.)
for row in jpeg-bad-codes jpeg-huge-header jpeg-slow-header; do
  run_e2e "bad-data-$row" "$e2e/bad_data.sh" "$e2e/bad_data.table" "$row" "$work/tvl02-test-alone" \
    "$linux/tests/e2e/tvl02-bad-data" "$linux" "$linux/tests/e2e/tvl02-peak-memory" 1200
done
# Last, without the sound server: no output device at all.
kill "$pulse" && wait "$pulse" 2>/dev/null
pulse=
run_e2e no-sound-device "$here/../tests/win32/no_sound_device.sh" "$wrapper" "$windows"

# The closing count of both parts, as test runners print it.
all_failed=$((failed + e2e_failed))
echo "windows: $((total + e2e_total - all_failed)) passed, $all_failed failed"
[ "$all_failed" -eq 0 ]
