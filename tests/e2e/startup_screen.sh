#!/usr/bin/env bash
# What the screen shows between the dialog and the music: the load-progress bar at two steps, held
# there while the screen is looked at, then the black pause with no frame drawn, then the show.
# The 640 x 480 screen at 4:3 puts the 16:9 picture in rows 60 to 419, so the bar (0.1 of the
# picture high, around its middle) covers rows 231 to 248, and step k ends it at column 12.8 k.
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
cd "$2"
dir=$(mktemp -d)
out=$dir/out.txt
mkfifo "$dir/hold"
TVL02_HOLD_LOAD_STEPS="10 25" "$program" <"$dir/hold" >"$out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$dir"' EXIT
exec 3>"$dir/hold"  # the program's standard input: one line lets start-up go on past a held step

run_dialog
# bar_at STEP WIDTH: the held step's bar is a white rectangle of WIDTH x 18 at the left edge.
bar_at() {
  wait_line "$out" "^loadstep $1\$" || fail "no load step $1: $(tail -n 3 "$out")"
  local want="$(( $2 * 18 )) $(( $2 * 18 )) 0 231 $(( $2 - 1 )) 248" box=
  for _ in $(seq 1 100); do  # until the swapped frame has reached the server
    shot "$dir/shot.xwd"
    box=$(shot_box "$dir/shot.xwd")
    [ "$box" = "$want" ] && return 0
    sleep 0.1
  done
  fail "step $1: the bar is not ${2} x 18 at (0, 231): count, white, box $box"
}
bar_at 10 128
echo >&3
bar_at 25 320
echo >&3

# Black through the pause, in grabs taken before its end was reported. The black frame is swapped
# just before the pause's first line, so a grab that comes first may still show the last bar;
# from the first black grab on, every grab must be black.
wait_line "$out" '^pause begins' || fail "no pause: $(tail -n 3 "$out")"
grabs=0 box=
while ! grep -q '^pause ends' "$out"; do
  shot "$dir/shot.xwd"
  grep -q '^pause ends' "$out" && break
  box=$(shot_box "$dir/shot.xwd")
  if [ "$box" = "0 0 -1 -1 -1 -1" ]; then
    grabs=$((grabs + 1))
  else
    [ "$grabs" -eq 0 ] || fail "the screen lit up in the pause: count, white, box $box"
  fi
  kill -0 $pid 2>/dev/null || fail "the program ended in the pause"
done
[ "$grabs" -gt 0 ] || fail "no black grab inside the pause${box:+; the last: count, white, box $box}"
ms=$(awk '/^pause ends/ {print $4}' "$out")
awk -v ms="$ms" 'BEGIN{exit !(ms >= 1990)}' || fail "the pause lasted $ms ms"
wait_line "$out" '^songpos' || fail "the show did not start after the pause"
# No frame before the pause was over, and the music started after it: music that played through
# the 2 s would put the first frame at 0.298 or later; one that starts after it puts it near 0
# (below 0.2 unless the first frame took 1.3 s to come).
[ "$(grep -nE '^(songpos|pause ends)' "$out" | head -n 1 | cut -d: -f2 | cut -d' ' -f1-2)" = "pause ends" ] \
  || fail "a frame was drawn before the pause ended"
first=$(grep -m 1 '^songpos' "$out" | awk '{print $2}')
awk -v p="$first" 'BEGIN{exit !(p < 0.2)}' || fail "the first frame is at $first: the music ran in the pause"

show=$(wait_window "$show_title") || fail "no show window"
press "$show" Escape
ends_with_code_zero 10
echo "ok: bar at steps 10 and 25, $grabs black grabs in a pause of $ms ms, first position $first"
