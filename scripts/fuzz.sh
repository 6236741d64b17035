#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each in turn for the given number
# of seconds (default 180), seeded from tests/fixtures/. Corpora grow in build-fuzz/corpus/,
# crashing inputs (and those that break a round trip) land in build-fuzz/crashes/, logs in
# build-fuzz/logs/. Inputs up to 1 MB.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-180}"

scripts/install-deps.sh --fuzz
# Each line of the list: a target and the extension of the files that seed it.
mapfile -t targets < <(grep -v '^[[:space:]]*$' fuzz/targets.txt)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)" --target "${targets[@]%% *}"
out=build-fuzz
mkdir -p "$out/crashes" "$out/logs"
failed=0
for entry in "${targets[@]}"; do
  read -r target extension <<<"$entry"
  seeds="$out/seeds/$target"
  corpus="$out/corpus/$target"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  find tests/fixtures data -type f -iname "*.$extension" -exec cp -t "$seeds" {} + 2>/dev/null || true

  log="$out/logs/$target.log"
  status=0
  "$out/bin/$target" "$corpus" "$seeds" -dict=fuzz/kiv.dict -max_total_time="$seconds" \
    -rss_limit_mb=2048 -max_len=1048576 -timeout=10 -print_final_stats=1 \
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
