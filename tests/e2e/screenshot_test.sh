#!/usr/bin/env bash
# Runs the real program in a window on a fresh data directory, saves its last frame and compares
# it with golden/NAME.png.
#
#   screenshot_test.sh NAME KAVELO PNG_COMPARE SOLUTION_SCRIPT GOLDEN_DIR WORK_DIR [arguments...]
#
# An argument "@solution:LEVEL.json" becomes --script with that level's reference solution
# (written by SOLUTION_SCRIPT), "@failure:LEVEL.json" the same with its losing strokes; and
# "@first-launch:N" runs a first launch of N frames (headless) on the data directory before, for
# the screens a player meets from the second launch on. "@mid-stroke" takes the picture while a
# stroke is still held: the run then ends with that step unplayed (status 2), which is expected.
#
# The window is on Xvfb when xvfb-run is installed, else on SDL's offscreen driver; the software
# renderer draws the same pixels on both. KAVELO_UPDATE_GOLDEN=1 stores the new picture as the
# golden image instead of comparing.
set -euo pipefail
name=$1 kavelo=$2 compare=$3 solution_script=$4 golden_dir=$5 work=$6
shift 6

out="$work/$name"
rm -rf "$out"
mkdir -p "$out/data"
shot="$out/$name.png"
golden="$golden_dir/$name.png"

# No sound card is needed: SDL's dummy audio driver takes the mixer's output.
export SDL_AUDIODRIVER=dummy
source "$(dirname "$0")/../window_sanitizers.sh"
unset SDL_RENDER_DRIVER

args=()
first_launch=""
mid_stroke=""
for arg in "$@"; do
  if [[ $arg == @solution:* ]]; then
    "$solution_script" "${arg#@solution:}" "$out/solution.json"
    args+=(--script "$out/solution.json")
  elif [[ $arg == @failure:* ]]; then
    "$solution_script" "${arg#@failure:}" "$out/failure.json" --strokes failure
    args+=(--script "$out/failure.json")
  elif [[ $arg == @first-launch:* ]]; then
    first_launch=${arg#@first-launch:}
  elif [[ $arg == @mid-stroke ]]; then
    mid_stroke=1
  else
    args+=("$arg")
  fi
done
if [ -n "$first_launch" ]; then
  "$kavelo" --data-dir "$out/data" --seed 7 --headless --frames "$first_launch" > /dev/null
fi
run=("$kavelo" --data-dir "$out/data" --seed 7 --screenshot "$shot" "${args[@]}")
status=0
if command -v xvfb-run > /dev/null && [ -z "${KAVELO_E2E_OFFSCREEN:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}" || status=$?
else
  SDL_VIDEODRIVER=offscreen "${run[@]}" || status=$?
fi
if [ "$status" -ne 0 ] && ! { [ -n "$mid_stroke" ] && [ "$status" -eq 2 ]; }; then
  echo "screenshot_test: $name: the program exited with status $status" >&2
  exit 1
fi

if [ ! -s "$shot" ]; then
  echo "screenshot_test: $name: the program saved no screenshot" >&2
  exit 1
fi
if [ -n "${KAVELO_UPDATE_GOLDEN:-}" ]; then
  cp "$shot" "$golden"
  echo "screenshot_test: $name: golden image updated: $golden"
  exit 0
fi
if ! "$compare" "$shot" "$golden" --diff "$out/$name.diff.png"; then
  echo "screenshot_test: $name: differs from $golden; see $shot and $out/$name.diff.png" >&2
  exit 1
fi
