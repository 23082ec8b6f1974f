#!/usr/bin/env bash
# A fatal error's box can be read while it is up: its window shows text that stands out from its
# ground (dark on light, or light on dark as SDL draws it; a box left black has neither), in
# front of the show's window or the setup dialog, and closing it ends the program with code 0.
#   error_box.sh PROGRAM missing-data | no-mode
# missing-data: Run with no datafile.dat anywhere (the box over the show's window);
# no-mode: Run with no mode line selected, on a screen without a 640 x 480 mode ("Error 7678",
# the box over the dialog).
case "$2" in
  missing-data) e2e_screen=640x480x24 text="error opening datafile.dat" ;;
  no-mode) e2e_screen=800x600x24 text="Error 7678" ;;
  *) echo "error_box.sh: unknown case $2" >&2; exit 2 ;;
esac
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
dir=$(mktemp -d)
cd "$dir"
cp "$program" ./show  # alone in its folder: no data beside it
TVL02_ERROR_BOXES=1 ./show >out.txt 2>err.txt &
pid=$!
trap 'kill $pid 2>/dev/null || true; cd /; rm -rf "$dir"' EXIT
run_dialog
wait_line err.txt "error: $text" || fail "no error: $(cat err.txt)"

# The box: the smallest window of the program's title (the show's window is as large as the mode).
box=
for _ in $(seq 1 100); do
  box=$(xwininfo -root -tree | grep -F "\"${show_title% }" | awk '{split($(NF-1), g, /[x+]/); print g[1] * g[2], $1, $(NF-1)}' |
        sort -n | head -n 1 || true)
  [ -n "$box" ] && [ "$(echo "$box" | awk '{print $1}')" -lt 200000 ] && break
  box=
  sleep 0.1
done
[ -n "$box" ] || fail "no box window"
id=$(echo "$box" | awk '{print $2}')
geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
  /Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h, x, y}')
read -r w h x y <<<"$geometry"
# Painted within seconds (later on a loaded machine), and then it stays: the grab is repeated
# until the box reads, for up to ten seconds.
for _ in $(seq 1 10); do
  sleep 1
  shot=$(ffmpeg -loglevel error -f x11grab -video_size "${w}x${h}" -i "$DISPLAY+$x,$y" -frames:v 1 -f rawvideo -pix_fmt rgb24 - |
         od -An -v -tu1 -w3 | awk '{ for (i = 1; i <= NF; i += 3) { s = $i + $(i + 1) + $(i + 2); n++
                                   if (s < 200) dark++; else if ($i > 180 && $(i + 1) > 180 && $(i + 2) > 180) light++ } }
                                 END { printf "%d %d %d\n", n, dark, light }')
  read -r all dark light <<<"$shot"
  ground=$(( light > dark ? light : dark )) ink=$(( light > dark ? dark : light ))
  readable() { [ "$((ground * 100))" -gt "$((all * 30))" ] && [ "$((ink * 1000))" -gt "$((all * 2))" ]; }
  readable && break
done
readable || fail "the box cannot be read: of its $all pixels $light are light and $dark dark"
# Its one button, clicked as a viewer would (near the bottom, in the middle or to the right, as
# the system lays it out); else Return, which a box's button takes as well.
for at in "2 40" "2 32" "2 24" "2 16" "1.25 24" "1.25 16"; do
  read -r part below <<<"$at"
  timeout 10 xdotool mousemove --window "$id" "$(awk -v w="$w" -v p="$part" 'BEGIN{print int(w / p) - 30 * (p < 2)}')" \
    $((h - below)) click 1 2>/dev/null || true
  sleep 0.3
  kill -0 $pid 2>/dev/null || break
done
kill -0 $pid 2>/dev/null && type_keys "$id" Return
kill -0 $pid 2>/dev/null && press "$id" Return
ends_with_code_zero 20
echo "ok: $2: a ${w} x ${h} box with $light light and $dark dark pixels of $all; $(grep -m1 '^error' err.txt | tr -d '\r')"
