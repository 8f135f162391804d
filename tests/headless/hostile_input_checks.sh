#!/usr/bin/env bash
# The program given what a careless or hostile user might give it: a device or a pipe as the
# settings file, a number no double holds, a secret in a broken settings file, a second copy on
# a data directory in use, an events pipe nobody reads, and a file-size limit. Each ends at once
# with a message naming what is wrong, or runs on and says what it could not save.
set -u
kavelo="$1"
content="$2"
solution_script="$3"
source "$(dirname "$0")/check_harness.sh"

# True when the program, headless on a fresh data directory with the arguments after the first
# two, exits with status $1 within 60 s (a read that blocks would never exit) and its stderr
# holds the text $2.
exits_with() {
  local status=$1 message=$2 data
  shift 2
  data=$(mktemp -d -p "$work")
  timeout 60 "$kavelo" --headless --frames 30 --data-dir "$data" "$@" >/dev/null 2>"$data.err"
  local rc=$?
  [ "$rc" -eq "$status" ] && grep -qF -- "$message" "$data.err" ||
    { echo "status $rc: $(cat "$data.err")" >&2; return 1; }
}

settings_from_a_device_are_refused() {
  exits_with 1 "/dev/zero: is not a regular file" --settings /dev/zero
}

settings_from_a_pipe_are_refused() {
  mkfifo "$work/settings.fifo"
  exits_with 1 "settings.fifo: is not a regular file" --settings "$work/settings.fifo"
}

a_number_no_double_holds_is_refused() {
  printf '{"adNetwork": {"fill": 1e400}}' >"$work/huge.json"
  exits_with 1 "huge.json: not valid JSON at byte 28: number overflow" \
    --settings "$work/huge.json"
}

# A settings file broken inside its app key is refused with the file and the byte, and nothing
# of the key reaches the terminal.
a_broken_secret_is_never_printed() {
  printf '{"ads": {"sdkKeyIS": "Q7ZX9WK4VJ2M\\q"}}' >"$work/secret.json"
  exits_with 1 "secret.json: not valid JSON at byte 36" --settings "$work/secret.json" &&
    ! grep -rq "Q7ZX9W" "$work"/*.err
}

# The first copy is held on a data directory (it runs until killed); the second says so and
# exits, and so does a third after the lock file was removed by hand. The first copy is ended by
# its own id.
a_second_copy_on_one_data_directory_is_refused() {
  mkdir "$work/shared"
  "$kavelo" --headless --frames 100000000 --data-dir "$work/shared" >/dev/null 2>&1 &
  local first=$!
  local tries=0
  while [ ! -s "$work/shared/store.sqlite3" ] && [ "$tries" -lt 300 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  local refused=0 attempt rc
  for attempt in as-is lock-file-removed; do
    [ "$attempt" = lock-file-removed ] && rm -f "$work/shared/kavelo.lock"
    timeout 60 "$kavelo" --headless --frames 10 --data-dir "$work/shared" >/dev/null \
      2>"$work/second.err"
    rc=$?
    [ "$rc" -eq 1 ] &&
      grep -qF "kavelo: the game is already running on the data directory $work/shared" \
        "$work/second.err" && refused=$((refused + 1)) ||
      echo "$attempt: status $rc: $(cat "$work/second.err")" >&2
  done
  kill "$first"
  wait "$first" 2>/dev/null
  [ "$refused" -eq 2 ]
}

# Another process holds the whole store (locking_mode=EXCLUSIVE) when the game starts: the run
# is not left read-only, and the level it wins is committed once the lock goes (here when the
# run has said that its writes wait).
a_store_held_at_start_keeps_the_level_won() {
  "$solution_script" "$content/levels/kavelo/level_01.json" "$work/held_win.json" --frame 30 &&
    "$kavelo" --headless --frames 30 --data-dir "$work/held" 2>/dev/null || return 1
  python3 - "$work/held/store.sqlite3" "$work/held.locked" "$work/held.release" <<'PY' &
import os, sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA locking_mode = EXCLUSIVE")
db.execute("BEGIN EXCLUSIVE")
db.execute("SELECT count(*) FROM kv").fetchall()
open(sys.argv[2], "w").close()
for _ in range(6000):
    if os.path.exists(sys.argv[3]):
        break
    time.sleep(0.01)
db.close()
PY
  local holder=$! tries=0
  while [ ! -e "$work/held.locked" ] && [ "$tries" -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done
  timeout 60 "$kavelo" --headless --data-dir "$work/held" --script "$work/held_win.json" \
    >/dev/null 2>"$work/held.err" &
  local game=$!
  tries=0
  while ! grep -q "writes wait" "$work/held.err" && [ "$tries" -lt 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  touch "$work/held.release"
  wait "$game"
  local rc=$?
  wait "$holder"
  local level
  level=$(sqlite3 "$work/held/store.sqlite3" "SELECT value FROM kv WHERE key LIKE 'LEVELLOVE_%'")
  [ "$rc" -eq 0 ] && [ "$level" = 2 ] ||
    { echo "status $rc, level '$level': $(cat "$work/held.err")" >&2; return 1; }
}

# An events file that is a named pipe nobody reads is refused at once, not waited on forever.
events_to_a_pipe_without_a_reader_are_refused() {
  mkfifo "$work/events.fifo"
  exits_with 1 "events.fifo: cannot be written (a named pipe that nobody reads)" \
    --events "$work/events.fifo"
}

# Under a 16 KB file-size limit the store cannot take a write: the run is not killed (SIGXFSZ),
# a first launch says nothing will be saved, and a won level on a store made before waits and is
# named at exit as not committed.
a_file_size_limit_ends_no_run() {
  "$solution_script" "$content/levels/kavelo/level_01.json" "$work/limit_win.json" --frame 30 &&
    "$kavelo" --headless --frames 30 --data-dir "$work/made" 2>/dev/null || return 1
  (
    ulimit -f 16
    exits_with 0 "nothing will be saved" &&
      timeout 60 "$kavelo" --headless --data-dir "$work/made" --script "$work/limit_win.json" \
        >/dev/null 2>"$work/limit.err"
  ) || { echo "status $?: $(cat "$work/limit.err" 2>/dev/null)" >&2; return 1; }
  grep -qE "closing with [0-9]+ writes not committed to .*LEVELLOVE_none" "$work/limit.err" ||
    { cat "$work/limit.err" >&2; return 1; }
}

check "settings from a device are refused" settings_from_a_device_are_refused
check "settings from a pipe are refused" settings_from_a_pipe_are_refused
check "a number no double holds is refused" a_number_no_double_holds_is_refused
check "a broken secret is never printed" a_broken_secret_is_never_printed
check "a second copy on one data directory is refused" \
  a_second_copy_on_one_data_directory_is_refused
check "a store held at start keeps the level won" a_store_held_at_start_keeps_the_level_won
check "events to a pipe without a reader are refused" events_to_a_pipe_without_a_reader_are_refused
check "a file-size limit ends no run" a_file_size_limit_ends_no_run
report
