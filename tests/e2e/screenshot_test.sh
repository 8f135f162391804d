#!/usr/bin/env bash
# Runs the real program in a window on a fresh data directory, saves its last frame and compares
# it with golden/NAME.png.
#
#   screenshot_test.sh NAME KAVELO PNG_COMPARE SOLUTION_SCRIPT GOLDEN_DIR WORK_DIR [arguments...]
#
# An argument "@solution:LEVEL.json" becomes --script with that level's reference solution
# (written by SOLUTION_SCRIPT). An argument "@second-launch" first runs a headless launch on the
# same data directory, so the pictured launch is a returning player's: it opens the home.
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
# Sanitizer builds still check every access, but not leaks here: the video drivers (X11, Mesa's
# EGL) are loaded and unloaded by SDL and keep allocations that cannot even be named after they
# are unloaded. The app's own code is leak-checked by its unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset SDL_RENDER_DRIVER

args=()
for arg in "$@"; do
  if [[ $arg == @solution:* ]]; then
    "$solution_script" "${arg#@solution:}" "$out/solution.json"
    args+=(--script "$out/solution.json")
  elif [[ $arg == @second-launch ]]; then
    "$kavelo" --data-dir "$out/data" --seed 7 --headless --frames 900 > /dev/null
  else
    args+=("$arg")
  fi
done
run=("$kavelo" --data-dir "$out/data" --seed 7 --screenshot "$shot" "${args[@]}")
if command -v xvfb-run > /dev/null && [ -z "${KAVELO_E2E_OFFSCREEN:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  SDL_VIDEODRIVER=offscreen "${run[@]}"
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
