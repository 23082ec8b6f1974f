#!/usr/bin/env bash
# Runs a command inside a private Xvfb:  with_xvfb.sh WxHxD COMMAND [ARG...]
# The server reports its display number on a pipe once it accepts connections, so there is no
# race over display numbers and no ready signal that can arrive before anyone waits for it (the
# way xvfb-run now and then hangs when many servers start at once). An X server resets itself when
# its last client leaves, and a client connecting during the reset is turned away: with tests that
# open one client after another, -noreset keeps it up.
set -uo pipefail
screen=$1
shift
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$ready"' EXIT
number=
for _ in $(seq 1 300); do
  if [ "$(wc -l <"$ready")" -ge 1 ]; then number=$(tr -dc 0-9 <"$ready"); break; fi
  kill -0 $server 2>/dev/null || break
  sleep 0.1
done
if [ -z "$number" ]; then
  echo "with_xvfb.sh: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=:$number "$@"
status=$?
exit $status
