# Shared by the end-to-end scripts: a private X server of 640 x 480, so the display lists a
# 640 x 480 mode and the dialog preselects it, and helpers to drive windows with xdotool.
set -euo pipefail
export SDL_AUDIODRIVER=dummy
# The show program keeps the sanitizers' error checks but not the leak check at its exit, where
# the GL driver ends some of its threads as LeakSanitizer stops the process (its tracer can fault
# on a loaded machine). The show's own leaks are checked in the test program and by the soak.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# The show window's title; the Windows program's anti-aliased window carries a trailing blank.
show_title=${TVL02_SHOW_TITLE:-Tavrolumines TVL-02: Pavronic Lume-Ora}

# Runs the script again inside its own X server unless it already has one; a script that needs
# another screen sets e2e_screen first.
ensure_display() {
  if [ -z "${TVL02_E2E_DISPLAY:-}" ]; then
    export TVL02_E2E_DISPLAY=1
    exec bash "$(dirname "${BASH_SOURCE[0]}")/../../tools/with_xvfb.sh" "${e2e_screen:-640x480x24}" bash "$0" "$@"
  fi
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_window NAME: the id of the first window whose name is exactly NAME. SDL stores the name
# as UTF-8, which xdotool's name search does not read, so the tree is searched instead. Gives up
# at once when the program in $pid (if set) has ended: its window will not come.
wait_window() {
  local id
  for _ in $(seq 1 600); do  # up to a minute: slow under the sanitizers beside the whole suite
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\": (" | awk '{print $1}' | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}

# A key that closes its window makes xdotool fail on the key release: that is not an error here;
# every caller checks the key's effect instead. Focusing waits for the window manager's answer,
# which a window that is going away never gives, so it is bounded.
press() {  # press WINDOW KEY
  timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
  timeout 10 xdotool key --window "$1" "$2" 2>/dev/null || true
}

# type_keys WINDOW KEY...: the keys as the keyboard gives them (XTEST) to the focused window. Keys
# sent to a window (press) were seen lost in a GTK dialog opened after a show had run in the same
# X server; typed ones were not.
type_keys() {
  local window=$1 key
  shift
  timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || true
  for key in "$@"; do timeout 10 xdotool key --clearmodifiers "$key" 2>/dev/null || true; done
}

# last_pos FILE: the newest song position the program reported.
last_pos() { grep '^songpos' "$1" | tail -n 1 | awk '{print $2}'; }

# wait_pos FILE OP VALUE: up to 30 s for the newest position to compare so (OP > or <).
wait_pos() {
  for _ in $(seq 1 300); do
    local p; p=$(last_pos "$1")
    [ -n "$p" ] && awk -v p="$p" -v v="$3" -v op="$2" 'BEGIN{exit !(op == ">" ? p > v : p < v)}' && return 0
    sleep 0.1
  done
  return 1
}
wait_pos_above() { wait_pos "$1" ">" "$2"; }  # wait_pos_above FILE VALUE
wait_pos_below() { wait_pos "$1" "<" "$2"; }  # wait_pos_below FILE VALUE

# next_pattern FILE N: up to a second for the newest position to be in a pattern after N.
next_pattern() {
  for _ in $(seq 1 10); do
    [ "$(last_pos "$1" | cut -d. -f1)" -gt "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# to_last_pattern WINDOW FILE: Page Down in the show until the song reaches its last pattern (31).
# Under Wine a framed window does not take keys sent to it, and a fullscreen one not always typed
# ones: a key that moved nothing goes the other way.
to_last_pattern() {
  local window=$1 file=$2 pattern
  for _ in $(seq 1 40); do
    pattern=$(last_pos "$file" | cut -d. -f1)
    [ "$pattern" -ge 31 ] && break
    press "$window" Next
    next_pattern "$file" "$pattern" || { type_keys "$window" Next; next_pattern "$file" "$pattern" || true; }
  done
  wait_pos_above "$file" 31
}

# wait_frozen FILE: waits until frames keep coming while the position stays where it is (a key
# reaches a loaded machine's show late); prints that position.
wait_frozen() {  # wait_frozen FILE [ROUNDS of 0.8 s]
  for _ in $(seq 1 "${2:-40}"); do
    local n1 a n2 b
    n1=$(grep -c '^songpos' "$1" || true); a=$(last_pos "$1")
    sleep 0.8
    n2=$(grep -c '^songpos' "$1" || true); b=$(last_pos "$1")
    [ -n "$a" ] && [ "$a" = "$b" ] && [ "$n2" -gt "$n1" ] && { echo "$b"; return 0; }
  done
  return 1
}

# press_taken WINDOW KEY CHECK...: presses KEY and runs CHECK; a key sent to a window now and then
# never arrives (seen under Wine with the machine loaded), so when CHECK fails the key goes once
# more and CHECK must hold then. Only for keys whose second press cannot undo a first one that
# arrived late: CHECK waits long enough to see it.
press_taken() {
  local window=$1 key=$2
  shift 2
  press "$window" "$key"
  "$@" && return 0
  echo "note: $key not taken, pressed again" >&2
  press "$window" "$key"
  "$@"
}

# lines FILE: what the program printed, without the carriage returns of the Windows programs.
lines() { tr -d '\r' <"$1"; }

# wait_line FILE REGEX: waits until the program has printed a line that matches.
wait_line() {
  for _ in $(seq 1 600); do
    lines "$1" | grep -qE "$2" && return 0
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && { lines "$1" | grep -qE "$2"; return; }
    sleep 0.1
  done
  return 1
}

# shot FILE: the whole X screen as xwd writes it.
shot() { xwd -root -silent >"$1"; }
shot_field() { od -An -tu4 --endian=big -j $((4 * $2)) -N 4 "$1" | tr -d ' '; }  # header field N

# shot_box FILE: "COUNT WHITE LEFT TOP RIGHT BOTTOM" of the pixels of a shot that are not black:
# how many, how many of them pure white, and their bounding box ("0 0 -1 -1 -1 -1" when all are
# black). Depth 24 keeps a pixel in 32 bits, colour in the low 24; the top byte is not looked at.
shot_box() {
  local start=$(( $(shot_field "$1" 0) + 12 * $(shot_field "$1" 19) ))
  local line height
  line=$(shot_field "$1" 12) height=$(shot_field "$1" 5)
  [ "$(shot_field "$1" 11)" = 32 ] && [ "$(shot_field "$1" 7)" = 0 ] || fail "the screen is not 32-bit LSB first"
  od -An -v -tu4 --endian=little -j "$start" -N $((line * height)) "$1" | awk -v w=$((line / 4)) '
    { for (f = 1; f <= NF; f++) {
        c = $f % 16777216
        if (c) {
          x = i % w; y = int(i / w); n++
          if (c == 16777215) white++
          if (n == 1 || x < l) l = x
          if (n == 1 || x > r) r = x
          if (n == 1) t = y
          b = y
        }
        i++
    } }
    END { if (n) print n, white + 0, l, t, r, b; else print "0 0 -1 -1 -1 -1" }'
}

run_dialog() {  # press Run in the setup dialog
  local dialog
  dialog=$(wait_window "Tavrolumines") || fail "no setup dialog"
  press "$dialog" Return
}

# ends_with_code_zero SECONDS: the program in $pid ends within that time, with exit code 0.
ends_with_code_zero() {
  for _ in $(seq 1 $(( $1 * 10 ))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  local code
  wait "$pid" && code=0 || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code"
}
