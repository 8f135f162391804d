#!/usr/bin/env bash
# Start-up to the first frame, the median of repeated runs (the machine is noisy):
#   headless: wall time of a one-frame headless run, from exec to exit;
#   desktop:  the app's own first-frame figure of a one-frame windowed run under xvfb-run, when
#             xvfb-run is installed: from the program's static set-up (before main, which loads
#             the window module and its libraries) to the return of the first SDL_RenderPresent
#             (builds before the log moved after the present say "drawn" and under-report).
# bench/peak_memory.sh measures the memory of a minute of play.
# Usage: bench/startup.sh [KAVELO_BINARY] [RUNS]   (default build/release/app/kavelo, 15 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/release/app/kavelo}
runs=${2:-15}
[[ -x $binary ]] || { echo "no program at $binary: build the release preset first" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

headless() {
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$binary" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
  done
}

desktop() {
  for _ in $(seq "$runs"); do
    xvfb-run -a "$binary" --frames 1 --data-dir "$data" 2>&1 |
      sed -n 's/.*first frame \(presented\|drawn\) \([0-9]*\) ms.*/\2/p'
  done
}

printf '%-48s %8s %8s\n' "start-up to first frame (median of $runs)" "now" "target"
printf '%-48s %6s ms %5s ms\n' "headless run" "$(headless | median)" 20
if command -v xvfb-run >/dev/null; then
  printf '%-48s %6s ms %5s ms\n' "desktop, first frame presented (Xvfb)" "$(desktop | median)" 150
else
  echo "desktop: xvfb-run is not installed, not measured"
fi
