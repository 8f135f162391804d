#!/usr/bin/env bash
# Runs one fuzzer for $3 seconds: first over its committed seeds (each must pass), then on
# inputs it derives from them. What it finds goes to a scratch folder, never into the seeds; a
# crash leaves its input in the working directory and fails the run.
set -euo pipefail
fuzzer="$1"
seeds="$2"
seconds="$3"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Leak checks stay off: a fuzzer's singletons (content caches, the log) live to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$scratch" "$seeds"
