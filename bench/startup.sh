#!/usr/bin/env bash
# Start-up, whole process from exec to exit, the median of repeated runs (the machine is noisy):
# a one-frame headless run, and a one-frame windowed run under xvfb-run against a minimal SDL
# program (a window opened, presented once, closed) on the same X server, in turn; with the
# start-up's instruction counts (callgrind) when valgrind is installed. The figures and their
# targets (bench/targets) are bench/check's start-up groups.
# bench/peak_memory.sh measures the memory of a minute of play.
# Usage: bench/startup.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/bench/check" --build "${1:-$root/build/release}" instructions startup
