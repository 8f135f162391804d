#!/usr/bin/env bash
# docs/command-line.md keeps up with the program: every option `kavelo --help` lists has its
# row there.
set -u
kavelo="$1"
doc="$2"
missing=0
for option in $("$kavelo" --help | grep -oE '^  --[a-z-]+'); do
  if ! grep -qE "^\| [^|]*\`$option[ \`]" "$doc"; then
    echo "FAILED: $option is not in $doc"
    missing=$((missing + 1))
  fi
done
[ "$missing" -eq 0 ] && echo "every option is documented"
[ "$missing" -eq 0 ]
