#!/usr/bin/env bash
# Runs each fuzz harness for a bounded time on seed corpora made from a build's own data.
#   fuzz/run.sh FUZZ_BUILD DATA_BUILD SECONDS [WORK_DIR]
# FUZZ_BUILD holds the harnesses (TVL02_FUZZ=ON); DATA_BUILD holds datafile.dat and data/.
# New corpus entries and any crash stay in WORK_DIR (default: a fresh folder under /tmp).
# Exits non-zero when a harness finds a crash, a leak (sound only) or a sanitizer report.
set -euo pipefail
fuzz_build=$(cd "$1" && pwd)
data_build=$(cd "$2" && pwd)
seconds=$3
work=${4:-$(mktemp -d /tmp/tvl02-fuzz-run-XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)

seed() {  # seed NAME: the seed corpus of one harness, made once
  local dir="$work/corpus-$1"
  [ -d "$dir" ] && { echo "$dir"; return; }
  mkdir -p "$dir"
  case "$1" in
    archive) cp "$data_build/datafile.dat" "$dir/" ;;
    jpeg) find "$data_build/data" -name '*.jpg' -size -60k -exec cp {} "$dir/" \; ;;
    sound)
      local song="$data_build/data/Pavronic_Lume_Ora.mp3"
      head -c 4096 "$song" >"$dir/head-4k.mp3"    # the Info tag and the first frames: cut short
      head -c 32768 "$song" >"$dir/head-32k.mp3"
      dd if="$song" of="$dir/middle-16k.mp3" bs=1024 skip=2000 count=16 status=none  # no tag
      ;;
  esac
  echo "$dir"
}

# The archive and JPEG harnesses end most inputs on an orderly fatal error, which leaves the
# decoder's memory behind by design (the show exits there): no leak detection for them, and room
# for what piles up. The sound layer has no fatal path, so its leaks count.
options_for() {
  case "$1" in
    archive) echo "-detect_leaks=0 -max_len=9000000 -rss_limit_mb=8192" ;;
    jpeg) echo "-detect_leaks=0 -rss_limit_mb=8192" ;;
    sound) echo "-max_len=65536" ;;
  esac
}

status=0
passed=0
failed=0
for harness in archive jpeg sound; do
  corpus=$(seed $harness)
  leaks=1
  [ "$harness" = sound ] || leaks=0
  log="$work/$harness.log"
  echo "fuzz: $harness for ${seconds}s, corpus $corpus"
  # shellcheck disable=SC2046
  if ASAN_OPTIONS="detect_leaks=$leaks" UBSAN_OPTIONS=print_stacktrace=1 \
     "$fuzz_build/tvl02-fuzz-$harness" $(options_for $harness) -max_total_time="$seconds" \
       -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$work/$harness-" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^Done' "$log" | sed "s/^/fuzz: $harness: /"
    passed=$((passed + 1))
  else
    echo "fuzz: $harness FAILED; the input is in $work, the report in $log:"
    grep -v 'loaded from disk' "$log" | tail -n 40
    status=1
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
