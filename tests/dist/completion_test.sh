#!/usr/bin/env bash
# The completion of each program, asked as bash asks it: options after a dash, directories
# alone after -C and for deskcheck, files after the options that take one, the files each
# tool's command reads, and the values of --fit.
#   completion_test.sh COMPLETION_DIR
set -uo pipefail
dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
mkdir -p desks/mine sub
touch desk-notes.txt desks/notes.txt run.txt font.glyphs font.fnt face.bdf pic.png icon.ico boot.gif old.vpl
# Outside a completion bash refuses compopt; what it sets does not change the words offered.
compopt() { :; }
for program in vesk deskcheck fonttool icontool picturetool; do source "$dir/$program"; done

status=0
# complete "LINE" EXPECTED: the words offered for the last word of LINE, sorted, one line.
check() {
  local line=$1 expected=$2
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "_${COMP_WORDS[0]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
  if [ "$got" != "$expected" ]; then
    echo "completion_test: '$line' offers '$got', not '$expected'" >&2
    status=1
  fi
}
check "vesk --sh" "--shot"
check "vesk --s" "--scale --script --shot --skip-waits --speed"
check "vesk -C des" "desks"
check "vesk -C desks/" "desks/mine"
check "vesk --script ru" "run.txt"
check "vesk --shot des" "desk-notes.txt desks"
check "vesk --shot desks/" "desks/mine desks/notes.txt"
check "vesk --speed m" "max"
check "deskcheck --f" "--fix"
check "deskcheck --new de" "desks"
check "deskcheck --fix desks --" "--backup --fix --help --new --no-backup --version"
check "fonttool " "--help --version compile decompile import-bdf measure"
check "fonttool compile f" "font.glyphs"
check "fonttool decompile f" "font.fnt"
check "fonttool import-bdf f" "face.bdf"
check "fonttool import-bdf face.bdf --c" "--clip"
check "fonttool compile font.glyphs -o f" "face.bdf font.fnt font.glyphs"
check "icontool from-png " "desks pic.png sub"
check "icontool to-png i" "icon.ico"
check "icontool to-png icon.ico --p" "--palette"
check "icontool to-png icon.ico --palette " "desks old.vpl sub"
check "icontool r" "remap"
check "icontool remap " "desks icon.ico sub"
check "icontool remap icon.ico --" "--from --to"
check "icontool remap icon.ico --from o" "old.vpl"
check "picturetool c" "check"
check "picturetool check b" "boot.gif"
check "picturetool make pic.png --fit " "fill keep stretch"
check "picturetool make pic.png --no" "--no-dither"
[ $status -eq 0 ] && echo "completion_test: every case offers what it should"
exit $status
