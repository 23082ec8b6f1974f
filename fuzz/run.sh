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
# Exits non-zero when a harness finds a crash, a hang, a leak (sound only) or a sanitizer report.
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
    archive-full) echo "-detect_leaks=0 -dict=$here/jpeg.dict -max_len=9000000 -rss_limit_mb=8192" ;;
    jpeg) echo "-detect_leaks=0 -dict=$here/jpeg.dict -max_len=32768" ;;
    sound) echo "-entropic=0 -dict=$here/mpeg.dict -max_len=4096" ;;
  esac
}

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

status=0
passed=0
failed=0
for harness in $harnesses; do
  corpus=$(seed "$harness")
  log="$work/$harness.log"
  start_edges=$(edges_of "$harness" "$corpus")
  parallel=()
  [ "$workers" -gt 1 ] && parallel=(-fork="$workers")
  echo "fuzz: $harness for ${seconds}s with $workers worker(s), corpus $corpus: $start_edges edges at the start"
  begin=$(date +%s)
  # shellcheck disable=SC2046
  if ASAN_OPTIONS="detect_leaks=$(leaks_for "$harness")" UBSAN_OPTIONS=print_stacktrace=1 \
     "$fuzz_build/tvl02-fuzz-$harness" $(options_for "$harness") ${parallel[@]+"${parallel[@]}"} \
       -max_total_time="$seconds" -timeout=25 -close_fd_mask=2 -print_final_stats=1 \
       -artifact_prefix="$work/$harness-" "$corpus" >"$log" 2>&1; then
    elapsed=$(( $(date +%s) - begin ))
    # The last status line counts the inputs run, in every worker together.
    inputs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
    end_edges=$(edges_of "$harness" "$corpus")
    echo "fuzz: $harness: edges $start_edges -> $end_edges; ${inputs:-0} inputs in ${elapsed}s" \
         "($(( ${inputs:-0} / (elapsed > 0 ? elapsed : 1) ))/s); corpus $(corpus_size "$corpus")"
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
