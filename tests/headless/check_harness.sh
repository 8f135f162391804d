# Sourced by the headless check scripts: a scratch directory removed on exit ($work), check NAME
# COMMAND... counting what passes and naming what fails, and report, which prints the plain
# "N passed, N failed" line that closes every check script and returns its status.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {
  local name="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
}

report() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
