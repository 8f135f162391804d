#!/usr/bin/env bash
# Peak memory (resident set) of a scripted minute of desktop play under xvfb-run, for 3600 frames
# at 60 per second: in "path" mode a fresh install plays path levels 1, 2, 3... by their reference
# solutions, tapping Next after each win; in "maze" mode it plays maze level 1, in the dark, by
# its solution, then waits on its victory screen. The median of a few runs (the machine is
# noisy), against its target in bench/targets where there is one.
# Usage: bench/peak_memory.sh [KAVELO_BINARY] [RUNS] [WINDOW] [path|maze]
#        (default build/release/app/kavelo, 3 runs, 540x960, path)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/release/app/kavelo}
runs=${2:-3}
window=${3:-540x960}
mode=${4:-path}
[[ $mode == path || $mode == maze ]] || { echo "peak_memory: the mode is path or maze" >&2; exit 64; }
# The script writer of the same build, else the release build's.
solution_script=$(dirname "$binary")/../tests/e2e/solution_script
[[ -x $solution_script ]] || solution_script=$root/build/release/tests/e2e/solution_script
for tool in xvfb-run jq /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "peak_memory: $tool is not installed" >&2; exit 1; }
done
[[ -x $binary && -x $solution_script ]] ||
  { echo "no program at $binary or no solution_script: build the release preset first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ $mode == path ]]; then
  # Each level's strokes, then Next on its victory screen; the next level's strokes wait for its
  # LEVEL_PLAY.
  for level in $(seq -w 1 12); do
    "$solution_script" "$root/content/levels/kavelo/level_$level.json" "$work/level_$level.json"
  done
  jq -s '{steps: [.[] | .steps + [{tap: "nextButton", after: "LEVEL_WIN", frame: 60}]] | add}' \
    "$work"/level_*.json >"$work/minute.json"
  start=()
else
  "$solution_script" "$root/content/levels/maze/level_01.json" "$work/minute.json"
  start=(--mode maze --level 1)
fi

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

play() {
  for run in $(seq "$runs"); do
    rm -rf "$work/data"
    SDL_AUDIODRIVER=dummy xvfb-run -a /usr/bin/time -f '%M' -o "$work/rss" \
      "$binary" --data-dir "$work/data" --seed 7 --window "$window" --frames 3600 "${start[@]}" \
      --script "$work/minute.json" --events "$work/events_$run.jsonl" >/dev/null 2>&1 || true
    echo $(($(tail -1 "$work/rss") / 1024))
  done
}

rss=$(play | median)
wins=$(grep -c '"state":"Win"' "$work/events_1.jsonl" || true)
target=$(awk -v name="memory.${mode}_$window" '$1 == name { print $2 " MB" }' "$root/bench/targets")
printf '%-48s %8s %8s\n' "peak RSS, a minute of play at $window (median of $runs)" "now" "target"
printf '%-48s %5s MB %8s\n' "desktop, $mode, $wins levels won (Xvfb)" "$rss" "${target:--}"
