#!/usr/bin/env bash
# The program given what a careless or hostile user might give it: a device or a pipe as the
# settings file, a number no double holds, and a second copy on a data directory in use. Each
# ends at once with status 1 and a message naming what is wrong.
set -u
kavelo="$1"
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
# exits. The first copy is ended by its own id.
a_second_copy_on_one_data_directory_is_refused() {
  mkdir "$work/shared"
  "$kavelo" --headless --frames 100000000 --data-dir "$work/shared" >/dev/null 2>&1 &
  local first=$!
  local tries=0
  while [ ! -s "$work/shared/store.sqlite3" ] && [ "$tries" -lt 300 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  timeout 60 "$kavelo" --headless --frames 10 --data-dir "$work/shared" >/dev/null \
    2>"$work/second.err"
  local rc=$?
  kill "$first"
  wait "$first" 2>/dev/null
  [ "$rc" -eq 1 ] &&
    grep -qF "kavelo: the game is already running on the data directory $work/shared" \
      "$work/second.err" ||
    { echo "status $rc: $(cat "$work/second.err")" >&2; return 1; }
}

check "settings from a device are refused" settings_from_a_device_are_refused
check "settings from a pipe are refused" settings_from_a_pipe_are_refused
check "a number no double holds is refused" a_number_no_double_holds_is_refused
check "a broken secret is never printed" a_broken_secret_is_never_printed
check "a second copy on one data directory is refused" \
  a_second_copy_on_one_data_directory_is_refused
report
