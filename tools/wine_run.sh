#!/usr/bin/env bash
# Runs a Windows program under Wine (Debian's wine64, whose loader is not on PATH):
#   wine_run.sh PROGRAM.exe [ARG...]
# The prefix is TVL02_WINE_PREFIX (default: wine-prefix beside this build's programs); it must
# have been made with `wine_run.sh --make-prefix` first, since a fresh one takes a while to set
# up. When TVL02_PULSE_DIR holds a running PulseAudio server's socket, Wine's sound goes there.
set -uo pipefail
loader=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$loader" ] || { echo "wine_run.sh: no wine64 loader" >&2; exit 127; }
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or Gecko installer dialogs
export WINEPREFIX=${TVL02_WINE_PREFIX:-$PWD/wine-prefix}
if [ -n "${TVL02_PULSE_DIR:-}" ] && [ -S "$TVL02_PULSE_DIR/native" ]; then
  export PULSE_SERVER=unix:$TVL02_PULSE_DIR/native
fi
if [ "${1:-}" = "--make-prefix" ]; then
  rm -rf "$WINEPREFIX"
  "$loader" wineboot -i >"$WINEPREFIX.boot.log" 2>&1
  status=$?
  "$(dirname "$loader")/wineserver" -w
  # What wineboot said stays beside the prefix; on failure its end is shown.
  [ $status -eq 0 ] || { echo "wineboot failed ($status):" >&2; tail -n 20 "$WINEPREFIX.boot.log" >&2; }
  exit $status
fi
exec "$loader" "$@"
