#!/usr/bin/env bash
# Publishing a 1 MB page to each local test server (sshd, Apache mod_dav, pure-ftpd, s3rver)
# through the network layer, beside `curl -T` of the same file to the same server: the median of
# RUNS each, in milliseconds, and their ratio (publishing also renames the page into place).
# Usage: bench/publish_bench.sh [BUILD_DIR] [RUNS]   (as root, for sshd; after scripts/test.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build}")
runs=${2:-9}
bench=$build/bin/PublishBench
work=$(mktemp -d)
chmod 755 "$work" # Apache and pure-ftpd write as nobody
pids=()
finish() {
  for pid in "${pids[@]}"; do kill -9 -- "-$pid" "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

free_port() {
  local port
  while port=$((20000 + RANDOM % 40000)); (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do :; done
  echo "$port"
}
start() {  # KIND -> sets port, dir
  dir=$work/$1 port=$(free_port)
  mkdir -p "$dir"
  setsid bash "$here/tests/publish/test-server.sh" "$1" "$dir" "$port" &
  pids+=($!)
  for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return; sleep 0.1; done
  echo "$1 did not start" >&2; exit 1
}
median_curl() {  # curl arguments...
  local times=()
  for _ in $(seq "$runs"); do times+=("$(curl -sS -o /dev/null -w '%{time_total}' "$@")"); done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" 'NR == int(n / 2) + 1 { printf "%.1f\n", $1 * 1000 }'
}

# 1 MB of page-like text.
page=$work/page.html
{ echo "<!DOCTYPE html><html><body>"; head -c 1048000 < <(yes "<a href=\"https://www.example.org/some/where\">A link of the page</a>"); } >"$page"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; $runs runs each, medians in ms"
printf '%-8s %10s %10s %7s\n' server publish 'curl -T' ratio
report() { awk -v s="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%-8s %10.1f %10.1f %7.2f\n", s, a, b, a / b }'; }

start sftp
export HOME=$dir/home SSH_AUTH_SOCK=
ours=$(KIV_PUBLISH_PASSWORD= "$bench" "$page" "sftp://$(id -un)@127.0.0.1:$port$dir/www/" "$runs")
theirs=$(median_curl --key "$dir/home/.ssh/id_ed25519" -T "$page" "sftp://$(id -un)@127.0.0.1:$port$dir/www/curl.html")
report sftp "$ours" "$theirs"

start webdav
ours=$(KIV_PUBLISH_PASSWORD=kiv-secret "$bench" "$page" "http://kiv@127.0.0.1:$port/" "$runs")
theirs=$(median_curl -u kiv:kiv-secret -T "$page" "http://127.0.0.1:$port/curl.html")
report webdav "$ours" "$theirs"

start ftp
ours=$(KIV_PUBLISH_PASSWORD=kiv-secret "$bench" "$page" "ftp://kiv@127.0.0.1:$port/" "$runs")
theirs=$(median_curl -u kiv:kiv-secret -T "$page" "ftp://127.0.0.1:$port/curl.html")
report ftp "$ours" "$theirs"

start s3
ours=$(KIV_PUBLISH_PASSWORD=S3RVER "$bench" "$page" "s3+http://S3RVER@127.0.0.1:$port/" "$runs" site us-east-1)
theirs=$(median_curl --aws-sigv4 aws:amz:us-east-1:s3 -u S3RVER:S3RVER -H "x-amz-content-sha256: $(sha256sum "$page" | cut -d' ' -f1)" \
  -T "$page" "http://127.0.0.1:$port/site/curl.html")
report s3 "$ours" "$theirs"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
