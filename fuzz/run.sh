#!/usr/bin/env bash
# Runs fuzz harnesses for a bounded time each, on the seed corpora kept in fuzz/corpus and made
# from the builds, and reports per harness the edges its corpus reaches at the start and at the
# end, the inputs run and the final corpus size.
#   fuzz/run.sh FUZZ_BUILD DATA_BUILD SECONDS [WORK_DIR]
# FUZZ_BUILD holds the harnesses (TVL02_FUZZ=ON); DATA_BUILD holds datafile.dat and data/.
# TVL02_FUZZ_HARNESSES picks the harnesses (default "archive jpeg sound"; "archive-full" is the
# whole real archive, a few inputs a second). TVL02_FUZZ_WORKERS=N runs N worker processes per
# harness (libFuzzer's -fork), each harness for SECONDS of wall time.
# The corpora and any crash stay in WORK_DIR (default: a fresh folder under /tmp); a second run
# on the same WORK_DIR goes on from the grown corpora.
# First the inputs kept in fuzz/findings are replayed, each against its harness. Exits non-zero
# when a kept input fails, or when a harness finds a crash, a leak (sound only), a sanitizer
# report, an input that runs out of memory (over the harness's -rss_limit_mb), a timeout (over
# 25 s) or a slow input (over 10 s): each is named, with the count.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fuzz_build=$(cd "$1" && pwd)
data_build=$(cd "$2" && pwd)
seconds=$3
work=${4:-$(mktemp -d /tmp/tvl02-fuzz-run-XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
harnesses=${TVL02_FUZZ_HARNESSES:-archive jpeg sound}
workers=${TVL02_FUZZ_WORKERS:-1}

seed() {  # seed NAME: the seed corpus of one harness, made once
  local dir="$work/corpus-$1"
  [ -d "$dir" ] && { echo "$dir"; return; }
  mkdir -p "$dir"
  case "$1" in
    archive)
      local small="$fuzz_build/fuzz-small/datafile.dat"
      cp "$small" "$dir/small.dat"
      cat "$small" "$here/small_archive/data/a.jpg" >"$dir/small-with-loose.dat"  # the tail is the loose file
      ;;
    archive-full) cp "$data_build/datafile.dat" "$dir/" ;;
    jpeg) cp "$here"/corpus/jpeg/* "$dir/" ;;  # small on purpose: the build's images are slow to decode
    sound)
      cp "$here"/corpus/sound/* "$dir/"
      local song="$data_build/data/Pavronic_Lume_Ora.mp3"
      head -c 4096 "$song" >"$dir/song-head.mp3"  # the Info tag and the first frames: cut short
      dd if="$song" of="$dir/song-middle.mp3" bs=1024 skip=2000 count=4 status=none  # no tag
      ;;
  esac
  echo "$dir"
}

# The archive and JPEG harnesses end most inputs on an orderly fatal error, which leaves the
# decoder's memory behind by design (the show exits there; the harness frees it afterwards): no
# leak detection for them. The sound layer has no fatal path, so its leaks count.
options_for() {
  case "$1" in
    # Plain scheduling for the small archive and the sound layer: the default one keeps counts per
    # feature whose upkeep took half to two thirds of each input's time there (inputs that touch
    # tens of thousands of features), for less coverage per minute.
    archive) echo "-detect_leaks=0 -entropic=0 -dict=$here/jpeg.dict -max_len=8192" ;;
    archive-full) echo "-detect_leaks=0 -dict=$here/jpeg.dict -max_len=9000000" ;;
    jpeg) echo "-detect_leaks=0 -dict=$here/jpeg.dict -max_len=32768" ;;
    sound) echo "-entropic=0 -dict=$here/mpeg.dict -max_len=4096" ;;
  esac
}

# A slow input takes over this many seconds; a timeout over the other. The decoders bound their
# work, so a normal input of any harness takes well under a second even instrumented.
slow_seconds=10
timeout_seconds=25
memory_for() { [ "$1" = archive-full ] && echo 8192 || echo 2048; }  # -rss_limit_mb

leaks_for() { [ "$1" = sound ] && echo 1 || echo 0; }

# The edges a corpus reaches: the harness runs every input of it once and fuzzes nothing.
edges_of() {  # edges_of HARNESS CORPUS
  # shellcheck disable=SC2046
  { ASAN_OPTIONS="detect_leaks=0" "$fuzz_build/tvl02-fuzz-$1" $(options_for "$1") -runs=0 -close_fd_mask=3 "$2" 2>&1 ||
      true; } | awk '/INITED/ { for (i = 1; i < NF; i++) if ($i == "cov:") print $(i + 1) }' | tail -n 1
}

corpus_size() {  # files and kilobytes
  echo "$(find "$1" -type f | wc -l) inputs, $(du -sk "$1" | cut -f1) KB"
}

# The findings of a harness in the work folder: libFuzzer writes each as PREFIX-KIND-HASH. Under
# -fork the workers' out-of-memory inputs and timeouts neither stop the run nor change its exit
# code, so the files are what counts.
findings_of() {  # findings_of HARNESS
  find "$work" -maxdepth 1 -type f \( -name "$1-crash-*" -o -name "$1-leak-*" -o -name "$1-oom-*" -o \
    -name "$1-timeout-*" -o -name "$1-slow-unit-*" \) | sort
}

harness_for() {  # the harness a kept input belongs to, by its name
  case "$(basename "$1")" in
    archive-*.dat) echo archive ;;
    *.jpg) echo jpeg ;;
    *.mp3) echo sound ;;
  esac
}

status=0
passed=0
failed=0
# Each kept input once, with the slow bound as its timeout: it must end in time, within the
# memory bound and without a report.
for input in "$here"/findings/*; do
  harness=$(harness_for "$input")
  [ -n "$harness" ] || continue
  log="$work/replay-$(basename "$input").log"
  # shellcheck disable=SC2046
  if ASAN_OPTIONS="detect_leaks=$(leaks_for "$harness")" UBSAN_OPTIONS=print_stacktrace=1 \
     "$fuzz_build/tvl02-fuzz-$harness" $(options_for "$harness") -rss_limit_mb="$(memory_for "$harness")" \
       -timeout="$slow_seconds" "$input" >"$log" 2>&1; then
    echo "fuzz: replayed $(basename "$input") on $harness: ok"
    passed=$((passed + 1))
  else
    echo "fuzz: replayed $(basename "$input") on $harness FAILED; the report in $log:"
    tail -n 20 "$log"
    status=1
    failed=$((failed + 1))
  fi
done

for harness in $harnesses; do
  corpus=$(seed "$harness")
  log="$work/$harness.log"
  start_edges=$(edges_of "$harness" "$corpus")
  parallel=()
  [ "$workers" -gt 1 ] && parallel=(-fork="$workers")
  echo "fuzz: $harness for ${seconds}s with $workers worker(s), corpus $corpus: $start_edges edges at the start"
  begin=$(date +%s)
  known=$(findings_of "$harness")  # those of an earlier run on the same work folder
  # shellcheck disable=SC2046
  ASAN_OPTIONS="detect_leaks=$(leaks_for "$harness")" UBSAN_OPTIONS=print_stacktrace=1 \
    "$fuzz_build/tvl02-fuzz-$harness" $(options_for "$harness") ${parallel[@]+"${parallel[@]}"} \
      -max_total_time="$seconds" -timeout="$timeout_seconds" -report_slow_units="$slow_seconds" \
      -rss_limit_mb="$(memory_for "$harness")" -close_fd_mask=2 -print_final_stats=1 \
      -artifact_prefix="$work/$harness-" "$corpus" >"$log" 2>&1 && code=0 || code=$?
  found=$(comm -13 <(echo "$known") <(findings_of "$harness") | grep . || true)
  if [ "$code" -eq 0 ] && [ -z "$found" ]; then
    elapsed=$(( $(date +%s) - begin ))
    # The last status line counts the inputs run, in every worker together.
    inputs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
    end_edges=$(edges_of "$harness" "$corpus")
    echo "fuzz: $harness: edges $start_edges -> $end_edges; ${inputs:-0} inputs in ${elapsed}s" \
         "($(( ${inputs:-0} / (elapsed > 0 ? elapsed : 1) ))/s); corpus $(corpus_size "$corpus")"
    passed=$((passed + 1))
  else
    echo "fuzz: $harness FAILED (exit code $code) with $(echo "$found" | grep -c .) finding(s); the report is in $log:"
    for file in $found; do echo "fuzz: $harness: $(basename "$file" | sed "s/^$harness-//; s/-[0-9a-f]*\$//") $file"; done
    grep -v 'loaded from disk' "$log" | tail -n 40
    status=1
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
