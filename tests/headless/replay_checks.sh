#!/usr/bin/env bash
# Deterministic replay: a scripted session run twice with a fixed clock writes the same events
# file byte for byte, and a session recorded with --record and replayed from its recording
# writes the same events file as the session it recorded.
set -u
kavelo="$1"
content="$2"
solution_script="$3"
source "$(dirname "$0")/check_harness.sh"

# Level 1 won through anchored steps, the next level started, the app backgrounded and
# brought back (an app-open ad may show), and a remote-config file fetched on the way.
"$solution_script" "$content/levels/kavelo/level_01.json" "$work/win.json" --frame 30 &&
  jq '{steps: (.steps + [{tap: "nextButton", after: "LEVEL_WIN", frame: 60},
      {app: "background", frame: 30}, {app: "foreground", frame: 100}])}' \
    "$work/win.json" >"$work/session.json" || exit 1
printf '{"Time_ResumeGame": 0}' >"$work/remote.json"
printf '{"isTestAD": true, "remoteConfig": {"source": "%s"}}' "$work/remote.json" \
  >"$work/settings.json"

# Runs the session's $1 script on a fresh data directory; events in $2, more arguments after.
run() {
  local script="$1" events="$2" data
  shift 2
  data=$(mktemp -d -p "$work")
  "$kavelo" --headless --seed 5 --clock 2024-03-09T08:30 --settings "$work/settings.json" \
    --data-dir "$data" --script "$script" --events "$events" "$@" >/dev/null 2>&1
}

twice_with_a_clock_gives_the_same_events() {
  run "$work/session.json" "$work/a.jsonl" && run "$work/session.json" "$work/b.jsonl" &&
    grep -q '"delaySeconds"' "$work/a.jsonl" && cmp "$work/a.jsonl" "$work/b.jsonl"
}

a_recording_replays_to_the_same_events() {
  run "$work/session.json" "$work/recorded.jsonl" --record "$work/recording.json" &&
    run "$work/recording.json" "$work/replayed.jsonl" || return 1
  # The recording holds plain timed input: no anchors, the tap by name, the app changes.
  ! grep -q '"after"' "$work/recording.json" && grep -q '"tap":"nextButton"' "$work/recording.json" &&
    grep -q '"app":"background"' "$work/recording.json" &&
    grep -q LEVEL_WIN "$work/recorded.jsonl" &&
    cmp "$work/recorded.jsonl" "$work/replayed.jsonl"
}

the_clock_sets_the_notification_delays() {
  run "$work/session.json" "$work/morning.jsonl" &&
    run "$work/session.json" "$work/evening.jsonl" --clock 2024-03-09T20:30 || return 1
  ! cmp -s <(grep '"delaySeconds"' "$work/morning.jsonl") \
    <(grep '"delaySeconds"' "$work/evening.jsonl")
}

check "a scripted session run twice with --clock writes the same events" \
  twice_with_a_clock_gives_the_same_events
check "a recorded session replays to the same events" a_recording_replays_to_the_same_events
check "--clock sets the notification delays" the_clock_sets_the_notification_delays
report
