#!/usr/bin/env bash
# The setup dialog's lists as the program reads them back from its list controls, against the
# display's own modes: a screen of 1280 x 1024 (too tall to be offered) with modes added around
# the limits. The lines expected are the server's modes at least 640 wide and at most 768 high,
# as "DEVICE: W x H, 32 bpp R Hz" (the server's depth 24 is 32 bits a pixel); the system's order
# is its own, so the lines are compared as sets, and the last 640 x 480 line must be the selected
# one. DEVICE is the display's name as the platform gives it; by default the server's output name.
#   dialog_modes.sh PROGRAM [DEVICE]
e2e_screen=1280x1024x24
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
output=$(xrandr | awk '/ connected/ {print $1; exit}')
device=${2:-$output}
# Whole refresh rates: each clock is the totals times the rate.
while read -r name clock h; do
  xrandr --newmode "$name" "$clock" $h >/dev/null && xrandr --addmode "$output" "$name" \
    || fail "the server did not take mode $name"
done <<'MODES'
1280x720_50 60.0 1280 1390 1430 1600 720 725 730 750
1024x800_60 63.75 1024 1048 1184 1250 800 803 809 850
1024x768_60 60.0 1024 1048 1184 1250 768 771 777 800
800x600_72 45.0 800 856 976 1000 600 601 604 625
640x480_60 24.0 640 656 752 800 480 490 492 500
640x480_75 31.5 640 656 720 840 480 481 484 500
600x400_50 15.96 600 640 700 760 400 401 404 420
MODES
expected=$(xrandr | awk -v device="$device" '
  /^[^ ]/ { mine = ($1 == "'"$output"'") }
  mine && /^   [0-9]+x[0-9]+/ {
    split($1, size, /[x_]/); rate = $2; gsub(/[*+]/, "", rate)
    if (size[1] >= 640 && size[2] <= 768)
      printf "%s: %d x %d, 32 bpp %d Hz\n", device, size[1], size[2], int(rate + 0.5)
  }' | sort)
[ "$(echo "$expected" | wc -l)" -eq 5 ] || fail "the server lists other modes than asked: $expected"

dir=$(mktemp -d)
out=$dir/out.txt
"$program" >"$out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$dir"' EXIT
dialog=$(wait_window "Tavrolumines") || fail "no setup dialog"
wait_line "$out" '^aspectselected' || fail "the dialog reported no lists: $(tail -n 3 "$out")"
listed=$(lines "$out" | sed -n 's/^modeline //p')
[ "$(echo "$listed" | sort)" = "$expected" ] || fail "mode lines differ; listed:
$listed
expected:
$expected"
last640=$(echo "$listed" | grep -n ': 640 x 480,' | tail -n 1 | cut -d: -f1)
selected=$(lines "$out" | sed -n 's/^modeselected //p')
[ "$selected" = "$((last640 - 1))" ] || fail "line $selected selected, the last 640 x 480 is $((last640 - 1))"
aspects=$(lines "$out" | grep '^aspect' | tr '\n' ' ')
[ "$aspects" = "aspectline 4:3 aspectline 16:10 aspectline 16:9 aspectselected 0 " ] \
  || fail "aspect list: $aspects"
press "$dialog" alt+x  # Exit's mnemonic
ends_with_code_zero 30
echo "ok: $(echo "$listed" | wc -l) mode lines, line $((last640 - 1)) selected"
