#!/usr/bin/env bash
# Every manual page the build makes, rendered as man shows it: groff with every warning on says
# nothing, and the page has its name, synopsis, options or commands, and its see-also section.
#   man_test.sh MAN_DIR PROGRAM...
set -euo pipefail
dir=$1; shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for program in "$@"; do
  page=$dir/$program.1.gz
  if [ ! -f "$page" ]; then echo "man_test: no page $page" >&2; status=1; continue; fi
  zcat "$page" >"$tmp/page.1"
  groff -ww -man -Tutf8 "$tmp/page.1" >"$tmp/page.txt" 2>"$tmp/warnings.txt"
  if [ -s "$tmp/warnings.txt" ]; then
    echo "man_test: groff warns about $program.1:" >&2
    cat "$tmp/warnings.txt" >&2
    status=1
  fi
  # Read plainly, without the overstrikes that mean bold on a terminal.
  sed -e 's/.\x08//g' "$tmp/page.txt" >"$tmp/plain.txt"
  for heading in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    grep -q "^$heading" "$tmp/plain.txt" || { echo "man_test: $program.1 has no $heading" >&2; status=1; }
  done
  grep -q "^       $program - " "$tmp/plain.txt" || { echo "man_test: $program.1 does not name $program" >&2; status=1; }
  if sed -n '/^SEE ALSO/,$p' "$tmp/plain.txt" | grep -q "\b$program(1)"; then
    echo "man_test: $program.1 names itself in its see-also section" >&2; status=1
  fi
  grep -q "guide.md" "$tmp/plain.txt" || { echo "man_test: $program.1 does not point to the guide" >&2; status=1; }
  if command -v man >"$tmp/where" 2>&1; then
    MANWIDTH=80 MANPAGER=cat man -l "$page" >"$tmp/man.txt" 2>"$tmp/man-errors.txt" || status=1
    grep -q "$program" "$tmp/man.txt" || { echo "man_test: man -l does not show $program.1" >&2; status=1; }
    if [ -s "$tmp/man-errors.txt" ]; then cat "$tmp/man-errors.txt" >&2; status=1; fi
  fi
done
[ $status -eq 0 ] && echo "man_test: $# pages, no warnings"
exit $status
