# Shared by the end-to-end scripts: a private X server of 640 x 480, so the display lists a
# 640 x 480 mode and the dialog preselects it, and helpers to drive windows with xdotool.
set -euo pipefail
export SDL_AUDIODRIVER=dummy
# The show program keeps the sanitizers' error checks but not the leak check at its exit, where
# the GL driver ends some of its threads as LeakSanitizer stops the process (its tracer can fault
# on a loaded machine). The show's own leaks are checked in the test program and by the soak.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Runs the script again inside its own X server unless it already has one.
ensure_display() {
  if [ -z "${TVL02_E2E_DISPLAY:-}" ]; then
    export TVL02_E2E_DISPLAY=1
    exec bash "$(dirname "${BASH_SOURCE[0]}")/../../tools/with_xvfb.sh" 640x480x24 bash "$0" "$@"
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

# last_pos FILE: the newest song position the program reported.
last_pos() { grep '^songpos' "$1" | tail -n 1 | awk '{print $2}'; }

wait_pos_above() {  # wait_pos_above FILE VALUE
  for _ in $(seq 1 300); do
    local p; p=$(last_pos "$1")
    [ -n "$p" ] && awk -v p="$p" -v v="$2" 'BEGIN{exit !(p > v)}' && return 0
    sleep 0.1
  done
  return 1
}

wait_pos_below() {  # wait_pos_below FILE VALUE
  for _ in $(seq 1 300); do
    local p; p=$(last_pos "$1")
    [ -n "$p" ] && awk -v p="$p" -v v="$2" 'BEGIN{exit !(p < v)}' && return 0
    sleep 0.1
  done
  return 1
}

# wait_pos_frozen FILE: until the last 20 frames reported one position (a running clock moves
# between any two frames), however long a loaded machine takes to act on a key.
wait_pos_frozen() {
  for _ in $(seq 1 300); do
    [ "$(grep '^songpos' "$1" | tail -n 20 | sort -u | wc -l)" -eq 1 ] && \
      [ "$(grep -c '^songpos' "$1")" -ge 20 ] && return 0
    sleep 0.1
  done
  return 1
}

run_dialog() {  # press Run in the setup dialog
  local dialog
  dialog=$(wait_window "Tavrolumines") || fail "no setup dialog"
  press "$dialog" Return
}
