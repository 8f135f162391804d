#!/usr/bin/env bash
# scripts/test-summary over made-up ctest logs: one line summing every run, last, and an exit
# status that fails on any failed test or on a run that left no result.
set -u
summary="$1"
source "$(dirname "$0")/check_harness.sh"

log_of() { printf 'Test project /x\n    Start 1: a\n\n%s\n\nTotal Test time (real) =   1.00 sec\n' \
  "$1" >"$work/$2"; }
log_of "100% tests passed, 0 tests failed out of 483" dev-green.log
log_of "100% tests passed, 0 tests failed out of 481" asan-green.log
log_of "99% tests passed, 1 test failed out of 481" asan-one-red.log
log_of "98% tests passed, 9 tests failed out of 483" dev-red.log
printf 'Test project /x\n' >"$work/cut-short.log"

# name | logs | expected last line | expected exit status
cases=(
  "both green|dev-green.log asan-green.log|964 passed, 0 failed|0"
  "one failure in one preset|dev-green.log asan-one-red.log|963 passed, 1 failed|1"
  "failures in both|dev-red.log asan-one-red.log|954 passed, 10 failed|1"
  "a run cut short|dev-green.log cut-short.log|483 passed, 0 failed|1"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name logs expected status <<<"$c"
  args=()
  for log in $logs; do args+=("$work/$log"); done
  "$summary" "${args[@]}" >"$work/out" 2>/dev/null
  rc=$?
  last=$(tail -n 1 "$work/out")
  if [ "$last" = "$expected" ] && [ "$rc" -eq "$status" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name: '$last' (status $rc), not '$expected' (status $status)"
  fi
done
report
