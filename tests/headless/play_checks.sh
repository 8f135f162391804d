#!/usr/bin/env bash
# ./play as a user runs it from another directory: relative paths in the game's arguments are
# the caller's. The checkout is a stand-in whose set-up and build do nothing and whose release
# binary is the one under test, so that no release build runs here.
set -u
play="$1"
kavelo="$2"
source "$(dirname "$0")/check_harness.sh"

make_checkout() {
  local checkout="$work/checkout"
  mkdir -p "$checkout/scripts" "$checkout/build/release/app" "$work/bin" || return 1
  cp "$play" "$checkout/play" &&
    printf '#!/bin/sh\nexit 0\n' >"$checkout/scripts/install-deps" &&
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake" &&
    chmod +x "$checkout/scripts/install-deps" "$work/bin/cmake" &&
    ln -s "$kavelo" "$checkout/build/release/app/kavelo"
}

relative_paths_are_the_callers() {
  local caller="$work/caller"
  make_checkout && mkdir -p "$caller/in" "$caller/out" || return 1
  printf '{"isTestAD": true}' >"$caller/in/settings.json"
  printf '{"steps": [{"app": "background"}, {"app": "foreground", "frame": 2}]}' \
    >"$caller/in/script.json"
  (cd "$caller" && PATH="$work/bin:$PATH" ../checkout/play --headless --frames 30 \
    --settings in/settings.json --script in/script.json --events out/events.jsonl \
    --data-dir out/data >/dev/null 2>"$work/play.err") || { cat "$work/play.err" >&2; return 1; }
  [ -s "$caller/out/data/store.sqlite3" ] && [ -s "$caller/out/events.jsonl" ] &&
    [ ! -e "$work/checkout/out" ]
}

check "./play reads and writes relative paths where it was called" relative_paths_are_the_callers
report
