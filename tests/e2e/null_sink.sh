# Sourced by the scripts that need a sound device: start_null_sink DIR starts a PulseAudio server
# of its own whose one sink, "null", plays in real time into nothing (its monitor, "null.monitor",
# can be recorded), at the show's 44100 Hz, 16-bit stereo. Its socket is DIR/native, its log
# DIR/log, its process $null_sink_pid. Returns 1, printing the log, when it does not start.
start_null_sink() {
  mkdir -p "$1"
  PULSE_RUNTIME_PATH=$1 PULSE_STATE_PATH=$1/state \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -L "module-native-protocol-unix socket=$1/native auth-anonymous=1" \
    -L "module-null-sink sink_name=null format=s16le rate=44100 channels=2" >"$1/log" 2>&1 &
  null_sink_pid=$!
  for _ in $(seq 1 100); do [ -S "$1/native" ] && return 0; sleep 0.1; done
  echo "no PulseAudio server: $(cat "$1/log")" >&2
  return 1
}
