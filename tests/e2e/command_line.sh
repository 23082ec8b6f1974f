#!/usr/bin/env bash
# --help, --version and an unknown argument for both programs, with no display to open: each
# answers at once on the right stream with the right exit code.
set -uo pipefail
show=$1
capture=$2
version=$3
unset DISPLAY WAYLAND_DISPLAY
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failed=0

# check PROGRAM ARGS CODE STDOUT-PATTERN STDERR-PATTERN [STDERR-LINES]: an empty pattern asks for
# an empty stream; the error pattern is matched by the first line.
check() {
  local program=$1 args=$2 want=$3 want_out=$4 want_err=$5 lines=${6:-} code
  timeout 20 "$program" $args >"$out" 2>"$err" && code=0 || code=$?
  local what="$(basename "$program") $args"
  [ "$code" -eq "$want" ] || { echo "FAIL: $what: exit code $code, want $want"; failed=1; }
  if [ -z "$want_out" ]; then
    [ ! -s "$out" ] || { echo "FAIL: $what: unexpected output: $(head -c 300 "$out")"; failed=1; }
  else
    grep -Eq "$want_out" "$out" || { echo "FAIL: $what: output lacks /$want_out/: $(head -c 300 "$out")"; failed=1; }
  fi
  if [ -z "$want_err" ]; then
    [ ! -s "$err" ] || { echo "FAIL: $what: unexpected error output: $(head -c 300 "$err")"; failed=1; }
  else
    head -n 1 "$err" | grep -Eq "$want_err" ||
      { echo "FAIL: $what: error output lacks /$want_err/: $(head -c 300 "$err")"; failed=1; }
    [ -z "$lines" ] || [ "$(wc -l <"$err")" -eq "$lines" ] ||
      { echo "FAIL: $what: error output is not $lines line(s): $(head -c 300 "$err")"; failed=1; }
  fi
}

v=${version//./\\.}
check "$show" --help 0 '^usage: tvl02 \[--help \| --version\]$' ''
check "$show" --version 0 "^tvl02 $v\$" ''
check "$show" --fullscreen 2 '' '^tvl02: unknown argument --fullscreen ' 1
check "$show" "--version --loop" 2 '' '^tvl02: unknown argument --loop ' 1
check "$show" datafile.dat 2 '' '^tvl02: unknown argument datafile\.dat ' 1
check "$capture" --help 0 '^usage: tvl02-capture ' ''
check "$capture" --version 0 "^tvl02-capture $v\$" ''
check "$capture" "--size 320x240 --version" 0 "^tvl02-capture $v\$" ''
check "$capture" --bogus 2 '' '^tvl02-capture: unknown option --bogus$'  # then the usage
# The version line is the whole output.
"$show" --version | cmp -s - <(echo "tvl02 $version") || { echo "FAIL: tvl02 --version prints more"; failed=1; }
[ "$failed" -eq 0 ] && echo "ok: help, version and unknown arguments without a display"
exit $failed
