#!/usr/bin/env bash
# Every test's name and parameter read as words: no "Case3", no parameter printed as raw bytes
# ("16-byte object <F6-BD ...>"). Lists the tests of each GoogleTest program given.
set -u
bad=0
for program in "$@"; do
  listing=$("$program" --gtest_list_tests) || { echo "FAILED: $program lists no tests"; bad=1; }
  if grep -E -- '-byte object <|/Case[0-9]+( |$)' <<<"$listing"; then
    echo "FAILED: $(basename "$program") has tests named or printed by their bytes or index"
    bad=1
  fi
done
[ "$bad" -eq 0 ] && echo "every test is named in words"
[ "$bad" -eq 0 ]
