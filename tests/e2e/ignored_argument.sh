#!/usr/bin/env bash
# Where the platform ignores unknown arguments (Windows: a file dropped on the program, a
# shortcut's arguments), the show started with one opens its dialog and plays as without.
#   ignored_argument.sh PROGRAM
source "$(dirname "$0")/lib.sh"
ensure_display "$@"
program=$1
dir=$(mktemp -d)
cd "$dir"
"$program" 'C:\Users\viewer\Desktop\holiday.jpg' >out.txt 2>err.txt &
pid=$!
trap 'kill $pid 2>/dev/null || true; cd /; rm -rf "$dir"' EXIT
run_dialog
show=$(wait_window "$show_title") || fail "no show window: $(cat err.txt)"
wait_pos_above out.txt 0.02 || fail "the show does not run: $(cat err.txt)"
press "$show" Escape
ends_with_code_zero 30
echo "ok: started with an argument, the show played to $(last_pos out.txt)"
