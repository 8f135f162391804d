#!/usr/bin/env bash
# Every shipped level's reference solution, written out by solution_script and replayed through
# the program from a fresh install, wins the level: the script plays what the level check
# proved, timing included, so a replay never loses to a fence or a chaser it was meant to time.
set -u
kavelo="$1"
content="$2"
solution_script="$3"
source "$(dirname "$0")/check_harness.sh"

# Names the levels of mode $1 (its content folder $2) whose solution script does not win.
levels_lost() {
  local mode="$1" folder="$2" file base number lost=""
  for file in "$content/levels/$folder"/level_*.json; do
    base=$(basename "$file" .json)
    number=$((10#${base#level_}))
    rm -rf "$work/data" "$work/events.jsonl"
    if ! "$solution_script" "$file" "$work/script.json" ||
      ! "$kavelo" --headless --mode "$mode" --level "$number" --script "$work/script.json" \
        --data-dir "$work/data" --events "$work/events.jsonl" --frames 5000 >/dev/null 2>&1 ||
      ! grep -q '"LEVEL_WIN_' "$work/events.jsonl"; then
      lost="$lost $number"
    fi
  done
  [ -z "$lost" ] || echo "$mode levels lost by their solution script:$lost"
  [ -z "$lost" ]
}

check "every path level's solution script wins it" levels_lost kavelo kavelo
check "every maze level's solution script wins it" levels_lost maze maze
report
