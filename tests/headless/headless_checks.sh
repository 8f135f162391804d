#!/usr/bin/env bash
# The headless program as a user runs it: version, a short run that writes its store and
# events, refusal of broken input with the file, the JSON path and the reason, a damaged
# store moved aside, a scripted session from a win through a fail to a skip, and the maze
# reached from the home screen and won, then skipped.
set -u
kavelo="$1"
content="$2"
solution_script="$3"
source "$(dirname "$0")/check_harness.sh"
source "$(dirname "$0")/../window_sanitizers.sh"

version_prints() { "$kavelo" --version | grep -qE '^kavelo [0-9]+\.[0-9]+\.[0-9]+$'; }

short_run_writes_store_and_events() {
  "$kavelo" --headless --frames 60 --data-dir "$work/data" --events "$work/events.jsonl" \
    2>/dev/null || return 1
  [ -s "$work/data/store.sqlite3" ] && grep -q '{"frame":0,"scene":"first"}' "$work/events.jsonl"
}

# Runs the program headless on a fresh data directory with the arguments after the first two;
# true when it exits with status $1 and its stderr holds the text $2.
exits_with() {
  local status=$1 message=$2 data
  shift 2
  data=$(mktemp -d -p "$work")
  "$kavelo" --headless --data-dir "$data" "$@" >/dev/null 2>"$data.err"
  local rc=$?
  [ "$rc" -eq "$status" ] && grep -qF -- "$message" "$data.err"
}

# What a default start has to say is information: no app key, no remote-config source and no
# sound card are no faults, and ALSA's own diagnostics stay out of the way. The desktop run draws
# off-screen and asks SDL for ALSA, so that a machine without a sound card shows the noise.
default_start_warns_of_nothing() {
  "$kavelo" --headless --frames 60 --data-dir "$work/quiet" 2>"$work/quiet-headless.err" &&
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa "$kavelo" --frames 10 --data-dir "$work/quiet" \
      2>"$work/quiet-desktop.err" || return 1
  ! grep -E '^(warning|error|ALSA lib)' "$work/quiet-headless.err" "$work/quiet-desktop.err" >&2
}

# The desktop program on a machine with no display, and SDL free to choose its driver.
without_a_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    timeout 30 "$kavelo" "$@"
}

# It says so instead of running unseen until killed; a run that ends by itself may draw
# off-screen.
no_display_is_refused_unless_the_run_ends_by_itself() {
  without_a_display --data-dir "$work/nodisplay" >/dev/null 2>"$work/nodisplay.err"
  local rc=$?
  [ "$rc" -eq 1 ] && grep -qF "kavelo: no display to show the window on" "$work/nodisplay.err" &&
    without_a_display --frames 5 --data-dir "$work/nodisplay" >/dev/null 2>&1
}

# The window lives in a module beside the program: a copy of the program without it still runs
# headless, and a windowed run says what is missing instead of crashing.
a_program_without_its_window_module_runs_headless_and_says_so() {
  mkdir -p "$work/alone" && cp "$kavelo" "$work/alone/kavelo" || return 1
  "$work/alone/kavelo" --headless --frames 5 --data-dir "$work/alone/data" >/dev/null 2>&1 || return 1
  SDL_VIDEODRIVER=offscreen "$work/alone/kavelo" --frames 5 --data-dir "$work/alone/data" \
    >/dev/null 2>"$work/alone.err"
  [ $? -eq 1 ] && grep -qF "cannot load the window module" "$work/alone.err"
}

headless_screenshot_is_refused() {
  exits_with 64 "--screenshot saves the window, and --headless has none" --frames 5 \
    --screenshot "$work/none.png"
}

bad_option_is_refused() { exits_with 64 "--frames takes a whole number" --frames zero; }

malformed_settings_are_refused() {
  printf '{"isTestAD": "yes"}' >"$work/settings.json"
  exits_with 1 "settings.json: /isTestAD" --frames 10 --settings "$work/settings.json"
}

malformed_ad_network_settings_are_refused() {
  printf '{"adNetwork": {"latency": -1}}' >"$work/ads.json"
  exits_with 1 "ads.json: adNetwork.latency: must be a number of seconds" --frames 10 \
    --settings "$work/ads.json"
}

# A copy of the content with one file replaced by the JSON $2, at the path $1 below it.
content_with() {
  local copy
  copy=$(mktemp -d -p "$work")
  cp -r "$content/levels" "$content/prefabs" "$copy/" && printf '%s' "$2" >"$copy/$1" &&
    echo "$copy"
}

malformed_content_is_refused() {
  local copy
  copy=$(content_with prefabs/kavelo/line.json \
    '{"name": "Line", "components": [{"component": "LineRenderer", "width": "wide"}]}') ||
    return 1
  exits_with 1 "prefabs/kavelo/line.json: /components/0/width" --frames 10 --content "$copy"
}

malformed_level_ends_the_run_with_status_1() {
  local copy
  copy=$(content_with levels/kavelo/level_01.json \
    '{"name": "Level", "components": [{"component": "Level", "speeed": 1}]}') || return 1
  exits_with 1 "levels/kavelo/level_01.json: /components/0/speeed" --frames 3000 \
    --content "$copy"
}

malformed_script_is_refused() {
  printf '{"steps": [{"tap": 3}]}' >"$work/script.json"
  exits_with 1 "script.json: /steps/0/tap" --script "$work/script.json"
}

tap_on_a_missing_button_exits_2() {
  printf '{"steps": [{"tap": "noSuchButton", "after": "scene:game_fix"}]}' >"$work/tap.json"
  exits_with 2 "cannot tap 'noSuchButton'" --frames 900 --script "$work/tap.json"
}

garbage_store_is_moved_aside_and_the_game_starts() {
  local data="$work/d6" kept
  mkdir -p "$data" || return 1
  for i in $(seq 1 40); do printf 'garbage %02d\n' "$i"; done >"$work/garbage"
  cp "$work/garbage" "$data/store.sqlite3" || return 1
  "$kavelo" --headless --frames 300 --data-dir "$data" >/dev/null 2>"$work/garbage.err" || return 1
  [ "$(grep -c "store.sqlite3 was damaged (.*); kept it as " "$work/garbage.err")" -eq 1 ] ||
    return 1
  kept=$(sed -n 's/.*store\.sqlite3 was damaged (.*); kept it as \(.*\) and started .*/\1/p' \
    "$work/garbage.err")
  [ "$(dirname "$kept")" = "$data" ] && [ "$kept" != "$data/store.sqlite3" ] &&
    cmp -s "$work/garbage" "$kept" && [ "$(head -c 15 "$data/store.sqlite3")" = "SQLite format 3" ]
}

a_directory_in_place_of_the_notification_list_is_named_and_the_game_starts() {
  local data="$work/d8"
  mkdir -p "$data/notifications.json" || return 1
  "$kavelo" --headless --frames 60 --data-dir "$data" >/dev/null 2>"$work/d8.err" || return 1
  grep -qF "$data/notifications.json: is a directory, not a file" "$work/d8.err"
}

malformed_app_open_network_settings_are_refused() {
  printf '{"appOpenNetwork": {"currency": "euro"}}' >"$work/app_open.json"
  exits_with 1 "app_open.json: appOpenNetwork.currency: must be a currency code" --frames 10 \
    --settings "$work/app_open.json"
}

# The token is a secret: the refusal names the key, never the value.
a_malformed_attribution_token_is_refused_unechoed() {
  printf '{"attribution": {"appToken": "Secret-Token-9"}}' >"$work/token.json"
  exits_with 1 "token.json: attribution.appToken: must be a string of 12 lowercase" --frames 10 \
    --settings "$work/token.json" || return 1
  ! grep -rqF "Secret-Token-9" "$work"/*.err
}

# Level 1 won, next, level 2 lost, replayed, skipped with a (test) video: the events file tells
# the story in order.
a_session_wins_fails_replays_and_skips() {
  local levels="$content/levels/kavelo"
  "$solution_script" "$levels/level_01.json" "$work/win.json" --frame 30 &&
    "$solution_script" "$levels/level_02.json" "$work/lose.json" --frame 75 --strokes failure ||
    return 1
  jq -s '{steps: (.[0].steps + [{tap: "nextButton", after: "LEVEL_WIN", frame: 60}] + .[1].steps
      + [{tap: "replayButton", after: "LEVEL_FAIL", frame: 60},
         {tap: "nextButton", after: "LEVEL_PLAY", frame: 60}])}' \
    "$work/win.json" "$work/lose.json" >"$work/session.json" || return 1
  printf '{"isTestAD": true}' >"$work/test_ads.json"
  "$kavelo" --headless --seed 3 --data-dir "$work/d7" --settings "$work/test_ads.json" \
    --script "$work/session.json" --events "$work/session.jsonl" >/dev/null 2>&1 || return 1
  local story expected
  story=$(jq -r 'if .name then .name elif .state then "state:" + .state else empty end' \
    "$work/session.jsonl" | grep -E '^(state:|LEVEL_|VIDEO_REWARD)' | tr '\n' ' ')
  expected="LEVEL_PLAY_KAVELO_100_0001 state:Win LEVEL_WIN_KAVELO_100_0001 \
LEVEL_PLAY_KAVELO_100_0002 state:Fail LEVEL_FAIL_KAVELO_100_0002 \
LEVEL_REPLAY_KAVELO_100_FAIL_LEVEL_0002 LEVEL_PLAY_KAVELO_100_0002 \
VIDEO_REWARD_KAVELO_100_SKIP_LEVEL_0002 LEVEL_PLAY_KAVELO_100_0003 "
  [ "$story" = "$expected" ] || { echo "story: $story" >&2; return 1; }
}

# Every run's story: analytics names, scenes and outcomes (with their mode), in order.
story_of() {
  jq -r 'if .name then .name elif .state then "state:" + .state + ":" + .mode
    elif .scene then "scene:" + .scene else empty end' "$1" |
    grep -E '^(state:|scene:|LEVEL_|VIDEO_REWARD)' | tr '\n' ' '
}

# A player who has stored path level 15 (which opens the first maze tier) launches again, taps
# the home screen's maze button and plays maze level 1's solution to the win.
a_maze_level_is_won_from_the_home_screen() {
  "$kavelo" --headless --seed 3 --data-dir "$work/d8" --level 15 --frames 600 >/dev/null 2>&1 &&
    "$solution_script" "$content/levels/maze/level_01.json" "$work/maze1.json" || return 1
  jq '{steps: ([{tap: "mazeButton", after: "scene:home_fix", frame: 30}] + .steps)}' \
    "$work/maze1.json" >"$work/maze_home.json" || return 1
  "$kavelo" --headless --seed 3 --data-dir "$work/d8" --script "$work/maze_home.json" \
    --events "$work/maze_home.jsonl" >/dev/null 2>&1 || return 1
  local story expected
  story=$(story_of "$work/maze_home.jsonl")
  expected="scene:first scene:home_fix scene:maze LEVEL_PLAY_LABYRO_100_0001 state:Win:LABYRO \
LEVEL_WIN_LABYRO_100_0001 "
  [ "$story" = "$expected" ] || { echo "story: $story" >&2; return 1; }
}

# The HUD's skip, its video watched (test ads), moves on to maze level 2, open since path level
# 15 was reached.
the_hud_skips_to_the_next_maze_level() {
  printf '{"isTestAD": true}' >"$work/maze_ads.json"
  printf '{"steps": [{"tap": "nextButton", "after": "LEVEL_PLAY", "frame": 60}]}' \
    >"$work/maze_skip.json"
  "$kavelo" --headless --data-dir "$work/d9" --level 15 --frames 10 >/dev/null 2>&1 || return 1
  "$kavelo" --headless --seed 3 --data-dir "$work/d9" --mode maze --level 1 \
    --settings "$work/maze_ads.json" --script "$work/maze_skip.json" \
    --events "$work/maze_skip.jsonl" >/dev/null 2>&1 || return 1
  local story expected
  story=$(story_of "$work/maze_skip.jsonl")
  expected="scene:first scene:maze LEVEL_PLAY_LABYRO_100_0001 \
VIDEO_REWARD_LABYRO_100_SKIP_LEVEL_0001 LEVEL_PLAY_LABYRO_100_0002 "
  [ "$story" = "$expected" ] || { echo "story: $story" >&2; return 1; }
}

# Past the last maze level the coming-soon panel shows; its start-over plays maze level 1 again,
# which its solution wins.
past_the_last_maze_level_start_over_plays_level_1() {
  local past=$(($(jq '.levels | length' "$content/levels/maze/levels.json") + 1))
  "$solution_script" "$content/levels/maze/level_01.json" "$work/maze_again.json" || return 1
  # The start-over's fade shows the level 0.5 s after the tap; the first drag comes a second on.
  jq '{steps: ([{tap: "replayButton", after: "scene:maze", frame: 60}] +
    [.steps[0] | del(.after) | .frame = 90] + .steps[1:])}' "$work/maze_again.json" \
    >"$work/maze_start_over.json" || return 1
  "$kavelo" --headless --seed 3 --data-dir "$work/d11" --mode maze --level "$past" \
    --script "$work/maze_start_over.json" --events "$work/maze_start_over.jsonl" \
    >/dev/null 2>&1 || return 1
  local story expected
  story=$(story_of "$work/maze_start_over.jsonl")
  expected="scene:first scene:maze state:Win:LABYRO LEVEL_WIN_LABYRO_100_0001 "
  [ "$story" = "$expected" ] || { echo "story: $story" >&2; return 1; }
}

# Level 1's solution drawn and replay tapped in the next frame, while the characters walk: the
# walks that hiding the tutorial hands completes win nothing, and the fresh attempt goes on.
a_replay_while_walking_wins_nothing() {
  "$solution_script" "$content/levels/kavelo/level_01.json" "$work/walk.json" --frame 30 ||
    return 1
  jq '{steps: (.steps + [{tap: "replayButton", frame: 1}])}' "$work/walk.json" \
    >"$work/replay_walking.json" || return 1
  "$kavelo" --headless --seed 3 --data-dir "$work/d10" --script "$work/replay_walking.json" \
    --events "$work/replay_walking.jsonl" >/dev/null 2>&1 || return 1
  local story expected
  story=$(jq -r 'if .name then .name elif .state then "state:" + .state else empty end' \
    "$work/replay_walking.jsonl" | grep -E '^(state:|LEVEL_)' | tr '\n' ' ')
  expected="LEVEL_PLAY_KAVELO_100_0001 LEVEL_REPLAY_KAVELO_100_0001 LEVEL_PLAY_KAVELO_100_0001 "
  [ "$story" = "$expected" ] || { echo "story: $story" >&2; return 1; }
}

check "--version prints the version" version_prints
check "a short headless run writes its store and events" short_run_writes_store_and_events
check "a default start warns of nothing" default_start_warns_of_nothing
check "a bad option is refused" bad_option_is_refused
check "without a display the program says so unless the run ends by itself" \
  no_display_is_refused_unless_the_run_ends_by_itself
check "a program without its window module runs headless and says so" \
  a_program_without_its_window_module_runs_headless_and_says_so
check "--headless with --screenshot is refused" headless_screenshot_is_refused
check "malformed settings are refused with file and path" malformed_settings_are_refused
check "malformed content is refused with file and path" malformed_content_is_refused
check "a malformed level ends a headless run with status 1" \
  malformed_level_ends_the_run_with_status_1
check "malformed ad network settings are refused" malformed_ad_network_settings_are_refused
check "malformed app-open network settings are refused" \
  malformed_app_open_network_settings_are_refused
check "a malformed attribution token is refused without being echoed" \
  a_malformed_attribution_token_is_refused_unechoed
check "a malformed script is refused with file and path" malformed_script_is_refused
check "a tap on a missing button exits 2" tap_on_a_missing_button_exits_2
check "a garbage store file is moved aside and the game starts" \
  garbage_store_is_moved_aside_and_the_game_starts
check "a directory in place of the notification list is named and the game starts" \
  a_directory_in_place_of_the_notification_list_is_named_and_the_game_starts
check "a scripted session wins, fails, replays and skips" a_session_wins_fails_replays_and_skips
check "a maze level is won from the home screen" a_maze_level_is_won_from_the_home_screen
check "the HUD skips to the next maze level" the_hud_skips_to_the_next_maze_level
check "past the last maze level, the start-over plays maze level 1" \
  past_the_last_maze_level_start_over_plays_level_1
check "a replay while the characters walk wins nothing" a_replay_while_walking_wins_nothing
report
