#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each in turn for the given number
# of seconds (default 180), seeded from the files of tests/fixtures/ and data/ with the endings
# fuzz/targets.txt gives it, with its dictionary (fuzz/kiv.dict unless the list names another).
# Corpora grow in build-fuzz/corpus/, crashing inputs (and those that break a target's check)
# land in build-fuzz/crashes/, logs in build-fuzz/logs/. Inputs up to 1 MB; a single allocation
# over 512 MB counts as a crash, as no reader needs one. The ordinary test run replays the same
# seeds through every target without libFuzzer (the *Replay tests).
# Usage: scripts/fuzz.sh [seconds] [target...]   (no target: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-180}"
shift || true

scripts/install-deps.sh --fuzz
# Each line of the list: a target, the endings of the files that seed it, perhaps dict:NAME.
mapfile -t entries < <(grep -v '^[[:space:]]*$' fuzz/targets.txt)
if [ $# -gt 0 ]; then
  mapfile -t entries < <(printf '%s\n' "${entries[@]}" | grep -E "^($(IFS='|'; echo "$*"))( |$)")
  [ ${#entries[@]} -gt 0 ] || { echo "no such target in fuzz/targets.txt: $*" >&2; exit 2; }
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)" --target "${entries[@]%% *}"
out=build-fuzz
mkdir -p "$out/crashes" "$out/logs"
# The targets whose readers take a path write each input to a scratch file: keep it off the disk.
if [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
failed=0
for entry in "${entries[@]}"; do
  read -r target words <<<"$entry"
  seeds="$out/seeds/$target"
  corpus="$out/corpus/$target"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  dict=fuzz/kiv.dict
  for word in $words; do
    case "$word" in
      dict:*) dict="fuzz/${word#dict:}.dict" ;;
      *) find tests/fixtures data -type f -iname "*.$word" -exec cp -t "$seeds" {} + 2>/dev/null || true ;;
    esac
  done

  log="$out/logs/$target.log"
  status=0
  "$out/bin/$target" "$corpus" "$seeds" -dict="$dict" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=1048576 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$target-" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ${execs:-?} runs in ${seconds} s, ${cov:-cov: ?} edges, no crash or broken invariant"
  else
    echo "$target: stopped after ${execs:-?} runs with status $status; see $log and $out/crashes/"
    failed=1
  fi
done
exit "$failed"
