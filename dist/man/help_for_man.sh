#!/bin/sh
# What help2man reads of a Vesk program: the program's own --help and --version, with two
# headings put the way help2man looks for them: the first line's "usage:" as "Usage:" (and the
# usage lines below it as "or:"), and an "Exit status:" heading as a section of its own.
#   help_for_man.sh PROGRAM --help|--version
program=$1
shift
if [ "$*" != "--help" ]; then exec "$program" "$@"; fi
"$program" --help | sed -e '1s/^usage:/Usage:/' -e '2,/^$/s/^       \([a-z]\)/   or: \1/' -e 's/^Exit status:$/*Exit status*/'
