#!/usr/bin/env bash
# One damaged datafile.dat against the real show, in fullscreen (the dialog's default): the show
# either names the damage on standard error and exits with code 0, or, for images libjpeg decodes
# well, runs; either way its window goes and the desktop keeps its size.
#   bad_data.sh CASE PROGRAM MAKER BUILD_DIR
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
case_name=$1 program=$2 maker=$3 build=$4

# What each case must give: a text on standard error, or "runs".
case "$case_name" in
  missing)             expect="error opening datafile.dat" ;;
  empty|cut-in-song)   expect="datafile.dat is too short for data/gridi.jpg" ;;
  cut-in-image|one-byte-short) expect="datafile.dat is too short for data/yellowlight.jpg" ;;
  random-bytes)        expect="error decoding data/gridi.jpg: Not a JPEG file" ;;
  jpeg-corrupt-header) expect="error decoding data/gridi.jpg: " ;;
  jpeg-corrupt-scan)   expect="error decoding data/gridi.jpg: " ;;
  jpeg-bad-codes)      expect="error decoding data/gridi.jpg: Corrupt JPEG data: bad Huffman code" ;;
  jpeg-truncated)      expect="error decoding data/gridi.jpg: " ;;
  jpeg-progressive|jpeg-greyscale) expect="runs" ;;
  jpeg-cmyk)           expect="error decoding data/gridi.jpg: CMYK images are not supported, save it as RGB" ;;
  alpha-wrong-size)    expect="alpha image data/kaavio1_a.jpg is " ;;
  mp3-garbage)         expect="error decoding the song: " ;;
  mp3-damaged-middle)  expect="error decoding the song: cut short or damaged" ;;
  mp3-cut-short)       expect="error decoding the song: cut short or damaged" ;;
  *) fail "unknown case $case_name" ;;
esac

dir=$(mktemp -d)
cd "$dir"
if [ "$case_name" != missing ]; then
  "$maker" "$case_name" "$build/datafile.dat" datafile.dat || fail "could not make the damaged archive"
fi
root_size() { xwininfo -root | awk '/geometry/ {print $2}'; }
before=$(root_size)

# Under the sanitizers, with the whole suite running beside it, the program starts slowly: each
# wait gets several of lib.sh's rounds.
patiently() {
  local round
  for round in 1 2 3 4 5 6; do "$@" && return 0; done
  return 1
}

"$program" >out.txt 2>err.txt &
pid=$!
trap 'kill $pid 2>/dev/null || true; cd /; rm -rf "$dir"' EXIT
dialog=$(patiently wait_window "Tavrolumines") || fail "no setup dialog: $(cat err.txt)"
press "$dialog" Return

if [ "$expect" = runs ]; then
  show=$(patiently wait_window "$show_title") || fail "no show window: $(cat err.txt)"
  patiently wait_pos_above out.txt 0.02 || fail "the show does not run: $(cat err.txt)"
  press "$show" Escape
fi
# Loading, the black pause and decoding the song take a few seconds, more under the sanitizers.
for _ in $(seq 1 1200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the show did not end: $(cat err.txt)"
wait $pid && code=0 || code=$?
[ "$code" -eq 0 ] || fail "exit code $code: $(cat err.txt)"

if [ "$expect" = runs ]; then
  grep -E '^(warning|error):' err.txt && fail "the show reported something"
else
  grep -qF "error: $expect" err.txt || fail "expected \"$expect\", got: $(cat err.txt)"
  grep -q '^songpos' out.txt && fail "the show ran before failing"
fi
xwininfo -root -tree | grep -qF '"Tavrolumines TVL-02: Pavronic Lume-Ora' && fail "the show's window is still there"
after=$(root_size)
[ "$before" = "$after" ] || fail "the desktop was $before and is now $after"
echo "ok: $case_name: $( [ "$expect" = runs ] && echo "ran, last position $(last_pos out.txt)" || grep '^error:' err.txt)"
