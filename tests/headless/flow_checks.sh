#!/usr/bin/env bash
# Whole sessions through the real program, one row of the table per flow: how the data directory
# is prepared, how the run starts, the script it plays, the story its events file must tell
# (analytics events and outcomes, in order) and the path and maze levels stored at the end.
set -u
kavelo="$1"
content="$2"
solution_script="$3"
source "$(dirname "$0")/check_harness.sh"

printf '{"isTestAD": true}' >"$work/test_ads.json"
printf '{"marketing": true}' >"$work/marketing.json"
# Rewarded videos as the desktop shows them: ready half a second after launch, two seconds long.
printf '{"adNetwork": {"videoLength": 2}}' >"$work/videos.json"

# The strokes of a level's solution (or of the strokes named by --strokes) as a JSON array of
# steps, the first one `--frame` frames after the next LEVEL_PLAY (or `--after`) unless told.
strokes() {
  local level="$1" out
  shift
  out=$(mktemp -p "$work" --suffix .json)
  "$solution_script" "$content/levels/$level.json" "$out" "$@" >&2 && jq -c .steps "$out"
}
# Shown levels take strokes once the fade that brought them has lifted (a second after their
# LEVEL_PLAY), whatever wait the level's own first stroke names.
solve() { strokes "$@" | jq -c '.[0].frame = 75'; }
# The strokes, the first one N frames after the step before: chained LEVEL N [options].
chained() { strokes "$2" "${@:3}" | jq -c --argjson f "$1" '.[0] |= (del(.after) | .frame = $f)'; }
tap() { jq -cn --arg b "$1" --arg after "${2:-}" --argjson frame "${3:-0}" \
  '[{tap: $b, frame: $frame} + (if $after == "" then {} else {after: $after} end)]'; }
# The steps of all the arrays given, in order, as a script.
script() { jq -cs '{steps: add}' <(printf '%s\n' "$@"); }

# The story: analytics events, outcomes, trips home and the level files shown ("shown:" and the
# file under levels/), in order.
story_of() {
  jq -r 'if .name then .name elif .state then "state:" + .state + ":" + .mode
    elif .level then "shown:" + (.file | ltrimstr("levels/") | rtrimstr(".json"))
    elif .scene then "scene:" + .scene else empty end' "$1" |
    grep -E '^(state:|scene:home|shown:|LEVEL_PLAY|LEVEL_WIN|LEVEL_FAIL|VIDEO_REWARD)' |
    sed 's/_100_/_/' | tr '\n' ' ' | sed 's/ $//'
}
stored() {
  local value
  value=$(sqlite3 "$1/store.sqlite3" "select value from kv where key like '$2\_%' escape '\\'")
  echo "${value:-1}"
}

# flow NAME PREPARE ARGS SCRIPT STORY PATH MAZE [STATUS]: PREPARE are the arguments of a short
# run on the data directory first (empty: none); the run with ARGS plays SCRIPT and must end
# with STATUS (default 0), tell STORY and leave PATH and MAZE stored (empty: not checked).
flow() {
  local name="$1" prepare="$2" args="$3" steps="$4" want="$5" path="$6" maze="$7" status="${8:-0}"
  local dir="$work/$(echo "$name" | tr -c 'a-z0-9' '_')" rc
  mkdir -p "$dir" && printf '%s' "$steps" >"$dir/script.json" || return 1
  if [ -n "$prepare" ]; then
    # shellcheck disable=SC2086
    "$kavelo" --headless --seed 3 --data-dir "$dir/data" --frames 10 $prepare >/dev/null 2>&1 ||
      return 1
  fi
  # shellcheck disable=SC2086
  "$kavelo" --headless --seed 3 --data-dir "$dir/data" $args --script "$dir/script.json" \
    --events "$dir/events.jsonl" >/dev/null 2>"$dir/err"
  rc=$?
  local got ok=0
  got=$(story_of "$dir/events.jsonl")
  [ "$rc" -eq "$status" ] || { echo "$name: status $rc" >&2; grep "^script:" "$dir/err" >&2; ok=1; }
  [ "$got" = "$want" ] || { printf '%s:\n  story: %s\n  want:  %s\n' "$name" "$got" "$want" >&2; ok=1; }
  if [ -n "$path" ] && [ "$(stored "$dir/data" LEVELLOVE)" != "$path" ]; then
    echo "$name: path level stored $(stored "$dir/data" LEVELLOVE), not $path" >&2
    ok=1
  fi
  if [ -n "$maze" ] && [ "$(stored "$dir/data" LEVELMAZE)" != "$maze" ]; then
    echo "$name: maze level stored $(stored "$dir/data" LEVELMAZE), not $maze" >&2
    ok=1
  fi
  return $ok
}

P=kavelo
M=maze

# After a trip home the level after the one won is the list's next level, in both modes and at
# the maze's tier end (maze 6 won, its Next shows the maze alert, whose play button leads to the
# path mode; a skip there opens the next tier).
check "Next after a trip home plays the next path level" flow "path next after home" "" "" \
  "$(script "$(solve $P/level_01)" "$(tap backButton LEVEL_WIN 60)" \
    "$(tap playButton scene:home_fix 30)" "$(solve $P/level_02)" "$(tap nextButton LEVEL_WIN 60)" \
    "$(solve $P/level_03)")" \
  "LEVEL_PLAY_KAVELO_0001 shown:kavelo/level_01 state:Win:KAVELO LEVEL_WIN_KAVELO_0001 \
scene:home_fix LEVEL_PLAY_KAVELO_0002 shown:kavelo/level_02 state:Win:KAVELO \
LEVEL_WIN_KAVELO_0002 LEVEL_PLAY_KAVELO_0003 shown:kavelo/level_03 state:Win:KAVELO \
LEVEL_WIN_KAVELO_0003" 4 ""
check "Next after a trip home plays the next maze level" flow "maze next after home" "" "--level 15" \
  "$(script "$(tap backButton scene:game_fix 60)" "$(tap mazeButton scene:home_fix 30)" \
    "$(solve $M/level_01)" "$(tap backButton LEVEL_WIN 60)" "$(tap mazeButton scene:home_fix 30)" \
    "$(solve $M/level_02)" "$(tap nextButton LEVEL_WIN 60)" "$(solve $M/level_03)")" \
  "LEVEL_PLAY_KAVELO_0015 shown:kavelo/level_15 scene:home_fix LEVEL_PLAY_LABYRO_0001 \
shown:maze/level_01 state:Win:LABYRO LEVEL_WIN_LABYRO_0001 scene:home_fix \
LEVEL_PLAY_LABYRO_0002 shown:maze/level_02 state:Win:LABYRO LEVEL_WIN_LABYRO_0002 \
LEVEL_PLAY_LABYRO_0003 shown:maze/level_03 state:Win:LABYRO LEVEL_WIN_LABYRO_0003" 15 4
check "Next after the maze's tier end plays the next maze level" flow "maze tier end" \
  "--level 19" "--mode maze --level 6 --settings $work/test_ads.json" \
  "$(script "$(solve $M/level_06)" "$(tap nextButton LEVEL_WIN 60)" "$(tap unlockButton "" 30)" \
    "$(tap nextButton LEVEL_PLAY 75)" "$(tap backButton LEVEL_PLAY 75)" \
    "$(tap mazeButton scene:home_fix 30)" "$(solve $M/level_07)" \
    "$(tap nextButton LEVEL_WIN 60)" "$(solve $M/level_08)")" \
  "LEVEL_PLAY_LABYRO_0006 shown:maze/level_06 state:Win:LABYRO LEVEL_WIN_LABYRO_0006 \
LEVEL_PLAY_KAVELO_0019 shown:kavelo/level_19 VIDEO_REWARD_KAVELO_SKIP_LEVEL_0019 \
LEVEL_PLAY_KAVELO_0020 shown:kavelo/level_20 scene:home_fix LEVEL_PLAY_LABYRO_0007 \
shown:maze/level_07 state:Win:LABYRO LEVEL_WIN_LABYRO_0007 LEVEL_PLAY_LABYRO_0008 \
shown:maze/level_08 state:Win:LABYRO LEVEL_WIN_LABYRO_0008" 20 9

# An attempt left reports nothing: not a win landing in the skip's or the replay's fade, nor
# one under a skip's video, nor a fail pending when the player skips or goes home.
check "a win in the fade of a skip counts for nothing" flow "win in skip fade" "" \
  "--settings $work/test_ads.json" \
  "$(script "$(solve $P/level_01)" "$(tap nextButton "" 48)")" \
  "LEVEL_PLAY_KAVELO_0001 shown:kavelo/level_01 VIDEO_REWARD_KAVELO_SKIP_LEVEL_0001 \
LEVEL_PLAY_KAVELO_0002 shown:kavelo/level_02" 2 ""
check "a win in the fade of a replay counts for nothing" flow "win in replay fade" "" "" \
  "$(script "$(solve $P/level_01)" "$(tap replayButton "" 48)")" \
  "LEVEL_PLAY_KAVELO_0001 shown:kavelo/level_01 LEVEL_PLAY_KAVELO_0001 shown:kavelo/level_01" 1 ""
check "a skip while the characters walk skips that level only" flow "skip while walking" "" \
  "--level 12 --settings $work/videos.json" \
  "$(script "$(solve $P/level_12)" "$(tap nextButton "" 5)" "$(tap AdCloseButton "" 150)" \
    "$(solve $P/level_13)")" \
  "LEVEL_PLAY_KAVELO_0012 shown:kavelo/level_12 VIDEO_REWARD_KAVELO_SKIP_LEVEL_0012 \
LEVEL_PLAY_KAVELO_0013 shown:kavelo/level_13 state:Win:KAVELO LEVEL_WIN_KAVELO_0013" 14 ""
check "a maze skip while the character walks skips that level only" flow "maze skip while walking" \
  "--level 15" "--mode maze --level 3 --settings $work/videos.json" \
  "$(script "$(solve $M/level_03)" "$(tap nextButton "" 5)" \
    "$(tap AdCloseButton "" 150)" "$(solve $M/level_04)")" \
  "LEVEL_PLAY_LABYRO_0003 shown:maze/level_03 VIDEO_REWARD_LABYRO_SKIP_LEVEL_0003 \
LEVEL_PLAY_LABYRO_0004 shown:maze/level_04 state:Win:LABYRO LEVEL_WIN_LABYRO_0004" "" 5
check "a skip while a fail is pending shows no fail screen" flow "skip while failing" "" \
  "--level 12 --settings $work/videos.json" \
  "$(script "$(solve $P/level_12 --strokes failure)" "$(tap nextButton "" 166)" \
    "$(tap AdCloseButton "" 150)" "$(solve $P/level_13)")" \
  "LEVEL_PLAY_KAVELO_0012 shown:kavelo/level_12 state:Fail:KAVELO \
VIDEO_REWARD_KAVELO_SKIP_LEVEL_0012 LEVEL_PLAY_KAVELO_0013 shown:kavelo/level_13 \
state:Win:KAVELO LEVEL_WIN_KAVELO_0013" 14 ""
# In the presentation mode the HUD's replay opens the level select; the script's tap on a level
# button takes the topmost, the last level. The win lands while the level select is open, its
# victory screen still on the way when the level is chosen.
last=$(jq '.levels | length' "$content/levels/kavelo/levels.json")
check "a win, then a level chosen, books nothing" flow "win then level select" "" \
  "--settings $work/marketing.json" \
  "$(script "$(solve $P/level_01)" "$(tap replayButton "" 30)" "$(tap button "" 40)")" \
  "LEVEL_PLAY_KAVELO_0001 shown:kavelo/level_01 state:Win:KAVELO shown:$(jq -r ".levels[-1]" \
    "$content/levels/kavelo/levels.json" | sed 's|^levels/||; s|\.json$||')" "$last" ""
check "home while a fail is pending logs no fail" flow "home while failing" "" "--level 12" \
  "$(script "$(solve $P/level_12 --strokes failure)" "$(tap backButton "" 166)")" \
  "LEVEL_PLAY_KAVELO_0012 shown:kavelo/level_12 state:Fail:KAVELO scene:home_fix" 12 ""
# Strokes drawn under a video reach no board: the video closed early, nothing has walked.
check "strokes under a video reach no board" flow "strokes under a video" "" \
  "--level 2 --settings $work/videos.json" \
  "$(script "$(tap hintButton LEVEL_PLAY 75)" "$(strokes $P/level_02 --after LEVEL_HINT --frame 5)" \
    "$(tap AdCloseButton "" 5)")" \
  "LEVEL_PLAY_KAVELO_0002 shown:kavelo/level_02" 2 ""

# The HUD's skip on the last open maze level stops where the victory's Next does: at the maze
# alert, with nothing paid or stored.
check "a skip on the last open maze level shows the maze alert" flow "skip on last open maze" "" \
  "--mode maze --level 6 --settings $work/test_ads.json" \
  "$(script "$(tap nextButton LEVEL_PLAY 75)" "$(tap closeButton "" 10)")" \
  "LEVEL_PLAY_LABYRO_0006 shown:maze/level_06" "" 6

check "a fail screen's skip on the last open maze level shows the maze alert" flow \
  "fail skip on last open maze" "" "--mode maze --level 6 --settings $work/test_ads.json" \
  "$(script "$(solve $M/level_06 --strokes failure)" "$(tap skipButton LEVEL_FAIL 30)" \
    "$(tap closeButton "" 10)")" \
  "LEVEL_PLAY_LABYRO_0006 shown:maze/level_06 state:Fail:LABYRO LEVEL_FAIL_LABYRO_0006" "" 6

# Past the last maze level, a start-over plays maze level 1 and its Next maze level 2.
check "after a start-over past the last maze level Next plays maze level 2" flow \
  "maze start over" "" "--mode maze --level 21" \
  "$(script "$(tap replayButton scene:maze 60)" "$(chained 90 $M/level_01)" \
    "$(tap nextButton LEVEL_WIN 60)" "$(solve $M/level_02)")" \
  "shown:maze/level_01 state:Win:LABYRO LEVEL_WIN_LABYRO_0001 LEVEL_PLAY_LABYRO_0002 \
shown:maze/level_02 state:Win:LABYRO LEVEL_WIN_LABYRO_0002" "" 3

# A tap the script cannot make ends the run there: the solution after it is never drawn.
check "a tap on a hidden button ends the run with status 2" flow "hidden tap" "" "" \
  "$(script "$(tap unlockButton LEVEL_PLAY 30)" "$(chained 10 $P/level_01)")" \
  "LEVEL_PLAY_KAVELO_0001 shown:kavelo/level_01" 1 "" 2

report
