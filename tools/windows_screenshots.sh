#!/usr/bin/env bash
# Screenshots of the Windows show under Wine beside the Linux capture of the same song position:
#   windows_screenshots.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR OUT_DIR [PATTERNS...]
# For each whole pattern asked for (default 2 and 6) the running tvl02-test.exe is sent there
# with Page Down and frozen with Pause; the screen is grabbed and tvl02-capture draws the frozen
# position at the same size, aspect and anti-aliasing. Prints how many pixels differ and by how
# much. Makes its own X server (640 x 480), Wine prefix and PulseAudio server.
set -euo pipefail
if [ -z "${TVL02_SCREENSHOT_DISPLAY:-}" ]; then
  export TVL02_SCREENSHOT_DISPLAY=1
  exec bash "$(dirname "$0")/with_xvfb.sh" 640x480x24 bash "$0" "$@"
fi
windows=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
shift 3
patterns=${*:-2 6}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh"
work=$(mktemp -d)
export TVL02_WINE_PREFIX=$work/prefix TVL02_PULSE_DIR=$work/pulse
null_sink_pid= pid=
stop_wine() {
  WINEPREFIX=$TVL02_WINE_PREFIX "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k 2>/dev/null || true
}
# Every step runs whatever state the others are in: under set -e a kill of a program that has
# already ended would stop the trap there, leaving the sound server and the folder behind.
clean_up() {
  set +e
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  stop_wine
  [ -n "$null_sink_pid" ] && kill "$null_sink_pid" 2>/dev/null
  wait "$null_sink_pid" 2>/dev/null
  rm -rf "$work"
}
trap clean_up EXIT
source "$here/../tests/e2e/null_sink.sh"
start_null_sink "$TVL02_PULSE_DIR"
"$here/wine_run.sh" --make-prefix

cd "$windows"
"$here/wine_run.sh" tvl02-test.exe >"$work/out.txt" 2>&1 &
pid=$!
run_dialog
show=$(wait_window "Tavrolumines TVL-02: Pavronic Lume-Ora ") || fail "no show window"
wait_pos_above "$work/out.txt" 0.02 || fail "the show does not run"

grab() {  # grab FILE: the whole screen, which the fullscreen show covers
  ffmpeg -loglevel error -y -f x11grab -video_size 640x480 -i "$DISPLAY" -frames:v 1 "$1"
}
raw() { ffmpeg -loglevel error -i "$1" -f rawvideo -pix_fmt rgb24 -; }

frozen=0
for k in $patterns; do
  [ "$frozen" = 1 ] && { press "$show" Pause; sleep 0.3; }
  # Page Down until the clock is in pattern k.
  for _ in $(seq 1 40); do
    p=$(last_pos "$work/out.txt")
    awk -v p="$p" -v k="$k" 'BEGIN{exit !(p >= k)}' && break
    press "$show" Next
    sleep 0.4
  done
  press "$show" Pause
  frozen=1
  sleep 1.5  # a few frames at the frozen position
  p=$(last_pos "$work/out.txt" | tr -d '\r')  # the Windows program writes its lines with CR LF
  grab "$out/wine-$p.png"
  (cd "$linux" && ./tvl02-capture --size 640x480 --aspect 4:3 --aa --still "$p" --out "$out/linux-$p.png" \
     >"$work/capture.txt" 2>&1) || fail "capture at $p failed: $(cat "$work/capture.txt")"
  python3 - "$p" <(raw "$out/wine-$p.png") <(raw "$out/linux-$p.png") <<'PY'
import sys
p, a, b = sys.argv[1], open(sys.argv[2], 'rb').read(), open(sys.argv[3], 'rb').read()
if len(a) != len(b):
    sys.exit(f"position {p}: sizes differ ({len(a)} and {len(b)} bytes)")
pixels = len(a) // 3
diff = [max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) for i in range(0, len(a), 3)]
differing = sum(1 for d in diff if d > 0)
over8 = sum(1 for d in diff if d > 8)
mean = sum(abs(x - y) for x, y in zip(a, b)) / len(a)
print(f"position {p}: {differing} of {pixels} pixels differ ({100 * differing / pixels:.2f} %), "
      f"{over8} by more than 8, largest {max(diff)}, mean channel difference {mean:.3f}")
PY
done
press "$show" Escape
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
