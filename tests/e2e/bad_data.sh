#!/usr/bin/env bash
# One row of bad_data.table against the real show, in fullscreen (the dialog's default): the show
# either names the damage on standard error and exits with code 0, or runs; either way its window
# goes, the desktop keeps its size, and the show's peak resident memory stays within PEAK_MB
# (what the whole show takes, with room to spare: damage must not make it take more).
#   bad_data.sh TABLE CASE PROGRAM MAKER BUILD_DIR PEAK_PROGRAM PEAK_MB
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
table=$1 case_name=$2 program=$3 maker=$4 build=$5 peak_program=$6 peak_mb=$7
source_root=$(cd "$(dirname "$table")/../.." && pwd)

# The case's row: name | damage | expected, blanks around each field dropped.
row=$(awk -F'|' -v name="$case_name" '!/^#/ { key = $1; gsub(/^ +| +$/, "", key); if (key == name) print }' "$table")
[ -n "$row" ] || fail "no case $case_name in $table"
damage=$(echo "$row" | awk -F'|' '{ gsub(/^ +| +$/, "", $2); print $2 }')
expect=$(echo "$row" | awk -F'|' '{ gsub(/^ +| +$/, "", $3); print $3 }')

damage=${damage//\{source\}/$source_root}  # a file of the source tree, e.g. a kept fuzz input
dir=$(mktemp -d)
cd "$dir"
# shellcheck disable=SC2086  # the damage is words
"$maker" "$build/datafile.dat" datafile.dat $damage || fail "could not make the damaged archive ($damage)"

root_size() { xwininfo -root | awk '/geometry/ {print $2}'; }
before=$(root_size)

# Under the sanitizers, with the whole suite running beside it, the program starts slowly: each
# wait gets several of lib.sh's rounds.
patiently() {
  local round
  for round in 1 2 3 4 5 6; do "$@" && return 0; done
  return 1
}

# A copy of the program beside the damaged data: the build's own datafile.dat lies beside the
# program there, and a show without data in the current folder would read that.
cp "$program" ./show
"$peak_program" peak.txt ./show >out.txt 2>err.txt &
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
peak_kb=$(cat peak.txt)
[ "$peak_kb" -le $((peak_mb * 1024)) ] || fail "the show took $((peak_kb / 1024)) MB at its peak, over $peak_mb MB"
xwininfo -root -tree | grep -qF '"Tavrolumines TVL-02: Pavronic Lume-Ora' && fail "the show's window is still there"
after=$(root_size)
[ "$before" = "$after" ] || fail "the desktop was $before and is now $after"
echo "ok: $case_name: $( [ "$expect" = runs ] && echo "ran, last position $(last_pos out.txt)" || grep '^error:' err.txt);" \
     "peak $((peak_kb / 1024)) MB"
