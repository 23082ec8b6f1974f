#!/usr/bin/env bash
# The dialog's three check boxes, through the real widgets: for each case the boxes are set with
# their mnemonics (Alt and the letter), Run is pressed, and what each box reaches is seen in the
# running show: Fullscreen switches the screen to the mode (a 1024 x 768 screen with a 640 x 480
# mode, which the dialog preselects; in a window, its client area is the mode's size), Anti-alias
# gives a context of 4 samples (the test program's report), Loop makes the song wrap to the start
# and play on where it would otherwise end (when its last sample is heard).
# Every case checks all three, so a box read in place of another fails.
#   dialog_boxes.sh PROGRAM
e2e_screen=1024x768x24
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
output=$(xrandr | awk '/ connected/ {print $1; exit}')
xrandr --newmode 640x480_60 24.0 640 656 752 800 480 490 492 500 >/dev/null &&
  xrandr --addmode "$output" 640x480_60 || fail "the server did not take the 640 x 480 mode"
root_size() { xwininfo -root | awk '/geometry/ {print $2}' | cut -d+ -f1; }
desktop=$(root_size)

# run_case NAME KEYS FULLSCREEN LOOP SAMPLES: KEYS are pressed in the dialog (the defaults are
# Fullscreen and Anti-alias ticked, Loop not).
run_case() {
  local name=$1 keys=$2 want_full=$3 want_loop=$4 want_samples=$5
  local dir; dir=$(mktemp -d)
  (
    cd "$dir"
    "$program" >out.txt 2>err.txt &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    dialog=$(wait_window "Tavrolumines") || fail "$name: no setup dialog"
    timeout 10 xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    wait_line out.txt '^dialogfocus' || fail "$name: the dialog never got the keyboard"
    # shellcheck disable=SC2086  # the keys are words
    type_keys "$dialog" $keys Return
    local title=$show_title  # the Windows program's anti-aliased window alone has a trailing blank
    [ "$want_samples" = 4 ] || title=${show_title% }
    show=$(wait_window "$title") || fail "$name: no show window: $(cat err.txt)"
    wait_line out.txt '^window ' || fail "$name: no window report"
    samples=$(lines out.txt | awk '/^window / {print $5}')
    [ "$samples" = "$want_samples" ] || fail "$name: $samples samples, want $want_samples"
    drawing=$(lines out.txt | awk '/^window / {print $8 "x" $10}')
    [ "$drawing" = 640x480 ] || fail "$name: the window draws in $drawing, not the mode's 640 x 480"
    wait_pos_above out.txt 0.02 || fail "$name: the show does not run: $(cat err.txt)"
    size=$(root_size)
    if [ "$want_full" = 1 ]; then
      [ "$size" = 640x480 ] || fail "$name: the screen is $size, not switched to the mode"
    else
      [ "$size" = "$desktop" ] || fail "$name: the screen was switched to $size"
    fi
    # Page Down to the last pattern, then the song's end: a looping show starts over.
    to_last_pattern "$show" out.txt || fail "$name: Page Down did not reach the last pattern"
    if [ "$want_loop" = 1 ]; then
      wait_pos_below out.txt 1 || fail "$name: the song did not wrap to the start"
      wait_pos_above out.txt 0.05 || fail "$name: the song did not go on after wrapping"
      press "$show" Escape
      type_keys "$show" Escape
    fi
    ends_with_code_zero 30
    # Without Loop the show ends when the song's last sample is heard: the clock reads the song's
    # end as the frames stop (9329796 sample frames, 211560 ms at 143 beats a minute: 31.513625
    # patterns), and the last frame lies within two frames of it, a frame being the longest step
    # of the last ten (at least 0.0025 patterns, 60 fps; under Wine the steps vary).
    if [ "$want_loop" != 1 ]; then
      ended=$(lines out.txt | awk '/^songend/ {print $2}')
      awk -v e="${ended:-0}" 'BEGIN {exit !(e > 31.51361)}' ||  # the float nearest 31.513625 prints as 31.513624
        fail "$name: the clock stood at ${ended:-nothing} as the show ended, not at the song's end"
      lines out.txt | awk '/^songpos/ {n++; p[n] = $2}
          END {step = 0.0025; for (i = n - 9; i <= n; i++) if (i > 1 && p[i] - p[i - 1] > step) step = p[i] - p[i - 1]
               exit !(31.513625 - p[n] <= 2 * step)}' ||
        fail "$name: the last frame was drawn at $(last_pos out.txt), more than two frames before the song's end"
    fi
    [ "$want_loop" = 1 ] || ! lines out.txt | awk '/^songpos/ {p = $2} p >= 31 && $2 < 1 {found = 1} END {exit !found}' ||
      fail "$name: the song wrapped without Loop"
    grep -E '^(warning|error):' err.txt && fail "$name: the show reported something"
    echo "ok: $name: $samples samples, drawing $drawing, screen $size during the show, last position $(last_pos out.txt)"
  )
  local result=$?
  rm -rf "$dir"
  [ "$result" -eq 0 ] || exit "$result"
  [ "$(root_size)" = "$desktop" ] || fail "$name: the desktop was not given back its size"
}

run_case "the defaults" "" 1 0 4
run_case "Fullscreen alone" "alt+a" 1 0 0
run_case "Loop alone" "alt+f alt+a alt+l" 0 1 0
run_case "Anti-alias alone" "alt+f" 0 0 4
