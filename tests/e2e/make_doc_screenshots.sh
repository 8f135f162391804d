#!/usr/bin/env bash
# Makes the pictures in docs/screenshots with the real program (software renderer, offscreen):
#   tests/e2e/make_doc_screenshots.sh path/to/kavelo [path/to/solution_script]
# Each picture is one scripted first launch on a fresh data directory, stopped at the moment
# shown. The frame counts assume the seed below (level shown at frame 487).
set -euo pipefail
kavelo=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset SDL_RENDER_DRIVER

shot() {
  local name=$1
  shift
  rm -rf "$work/data"
  mkdir -p "$work/data"
  # A run stopped in the middle of a stroke reports the unfinished step; the picture is what counts.
  "$kavelo" --data-dir "$work/data" --seed 7 --screenshot "$out/$name.png" "$@" > /dev/null 2>&1 || true
  [ -s "$out/$name.png" ] || { echo "no picture for $name" >&2; exit 1; }
  echo "docs/screenshots/$name.png"
}

# The home screens belong to a second launch: the first one (straight into level 1) is run
# to its end on the same data directory first.
second_launch_shot() {
  local name=$1
  shift
  rm -rf "$work/data"
  mkdir -p "$work/data"
  "$kavelo" --data-dir "$work/data" --seed 7 --headless --frames 900 > /dev/null 2>&1
  "$kavelo" --data-dir "$work/data" --seed 7 --screenshot "$out/$name.png" "$@" > /dev/null 2>&1 || true
  [ -s "$out/$name.png" ] || { echo "no picture for $name" >&2; exit 1; }
  echo "docs/screenshots/$name.png"
}

shot loading_screen --frames 150
shot level1_tutorial_hand --frames 760
shot blocked_by_wall --level 10 --script "$here/scripts/blocked_path.json" --frames 700
shot two_characters_walking --level 9 --script "$here/scripts/two_walking.json" --frames 715
shot fail_screen --level 5 --script "$here/scripts/fail_screen.json"
if [ $# -ge 2 ]; then
  "$2" "$root/content/levels/kavelo/level_01.json" "$work/level1.json"
  shot victory_screen --script "$work/level1.json"
  # Maze level 1: the dark start, mid-walk in the dark on its second drag, then lit whole with
  # the pair met; maze level 6: a hidden hole growing into sight as the walk comes upon it.
  "$2" "$root/content/levels/maze/level_01.json" "$work/maze1.json"
  "$2" "$root/content/levels/maze/level_06.json" "$work/maze6.json"
  shot maze_dark_start --mode maze --level 1 --frames 560
  shot maze_dark_walk --mode maze --level 1 --script "$work/maze1.json" --frames 900
  shot maze_reveal --mode maze --level 6 --script "$work/maze6.json" --frames 627
  shot maze_after_win --mode maze --level 1 --script "$work/maze1.json" --frames 1300
fi
second_launch_shot home --frames 900
second_launch_shot settings --script "$here/scripts/settings_popup.json" --frames 900
second_launch_shot skin_shop --script "$here/scripts/skin_shop.json" --frames 900
