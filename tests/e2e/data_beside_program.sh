#!/usr/bin/env bash
# Started from another folder (a shortcut's own start folder, a terminal elsewhere), the show
# reads the datafile.dat that lies beside the program and plays. With arguments, where the
# platform ignores them (Windows: a file dropped on the program, a shortcut's arguments), it plays
# as without.
#   data_beside_program.sh PROGRAM [ARGUMENT...]
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
shift
dir=$(mktemp -d)
cd "$dir"
"$program" "$@" >out.txt 2>err.txt &
pid=$!
trap 'kill $pid 2>/dev/null || true; cd /; rm -rf "$dir"' EXIT
run_dialog
show=$(wait_window "$show_title") || fail "no show window: $(cat err.txt)"
wait_pos_above out.txt 0.02 || fail "the show does not run: $(cat err.txt)"
press "$show" Escape
ends_with_code_zero 30
grep -E '^(warning|error):' err.txt && fail "the show reported something"
echo "ok: from $dir${*:+ with $*}, the show played to $(last_pos out.txt) with the data beside $program"
