#!/usr/bin/env bash
# Makes every picture of the authors' guide (docs/guide.md) from headless runs of vesk and its
# tools, so that no picture is drawn by hand and each one shows what the desktop really draws.
#
#   docs/make_pictures.sh BUILD [OUT]
#
# BUILD is a build folder in which vesk, the tools and the default desktop (BUILD/desk, desk/
# with its built fonts and boot picture) are already built: this script builds nothing. OUT is
# where the PNG files go, docs/pictures by default. The walk-through of the
# guide is run here step by step, exactly as the guide tells it, in a scratch folder.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: docs/make_pictures.sh BUILD [OUT]" >&2
  exit 2
fi
docs=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$docs")
build=$(cd "$1" && pwd)
out=${2:-$docs/pictures}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The input script names its shot files in one word.
case "$out" in
  *[[:space:]]*) echo "make_pictures.sh: $out: the folder for the pictures must have no spaces in its path" >&2; exit 2 ;;
esac

vesk=$build/src/vesk
fonttool=$build/tools/fonttool/fonttool
icontool=$build/tools/icontool/icontool
picturetool=$build/tools/picturetool/picturetool
deskcheck=$build/tools/deskcheck/deskcheck
for program in "$vesk" "$fonttool" "$icontool" "$picturetool" "$deskcheck"; do
  [ -x "$program" ] || { echo "make_pictures.sh: $program is not built" >&2; exit 1; }
done
[ -f "$build/desk/fonts/mssans.fnt" ] || { echo "make_pictures.sh: $build/desk is not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every run shows the same date in the title line, so that the pictures do not change by the day.
date=03-07-2026

# run DESK NAME SCRIPT: runs the desktop directory DESK headless with the input script SCRIPT
# (one command a line), writes the screen to OUT/NAME.png when the script is done and ends the
# run there. The run's own outputs (text mode lines, exit status) do not matter here.
run() {
  local desk=$1 name=$2 script=$3
  rm -f "$out/$name.png"
  printf '%s\nshot %s\nquit\n' "$script" "$out/$name.png" >"$work/script.txt"
  "$vesk" -C "$desk" --headless --date "$date" --script "$work/script.txt" >"$work/vesk.out" || true
  [ -s "$out/$name.png" ] || { echo "make_pictures.sh: no picture for $name" >&2; exit 1; }
}

# dos FILE: writes standard input to FILE with CR LF line ends, as the desktop reads them.
dos() { sed 's/$/\r/' >"$1"; }

# The default desktop: after its boot, during the boot, in the middle of a drag, at shutdown.
run "$build/desk" desktop "wait 6"
run "$build/desk" boot "wait 3.3"
run "$build/desk" drag "wait 6
move 450 56
down
passes 2
move 300 160
passes 2"
run "$build/desk" shutdown "wait 6
move 163 458
down
wait 0.5"

# The error trap's screen: the start-up list names a window file that is not there.
cp -r "$build/desk" "$work/broken"
rm "$work/broken/win/gallery.win"
run "$work/broken" error "wait 6"

# A reference window: the sixteen colour numbers of the default palette, and the three fonts
# with their escapes.
cp -r "$build/desk" "$work/reference"
for colour in $(seq 0 15); do
  {
    # A swatch of the colour inside a black outline, so that every colour shows on any ground.
    echo "24,14"
    for row in $(seq 1 14); do
      for column in $(seq 1 24); do
        if [ "$row" -eq 1 ] || [ "$row" -eq 14 ] || [ "$column" -eq 1 ] || [ "$column" -eq 24 ]; then
          printf '0'
        else
          printf '%s' "$colour"
        fi
        [ "$column" -lt 24 ] && printf ','
      done
      echo
    done
  } | dos "$work/reference/icons/c$colour.ico"
done
{
  echo '8,20,632,270,"Colour numbers and fonts"'
  for colour in $(seq 0 15); do
    x=$((8 + colour * 38))
    echo "Showvesk,icons\\c$colour.ico,$x,4"
    echo "Text,\"$colour\",$((x + 8)),22,0,\"mssans\""
  done
  echo 'Text,"mssans: the system font; titles, buttons and the boot lines use it.",8,50,0,"mssans"'
  echo 'Text,"$bbold$b, $iitalic$i, $uunderlined$u, $b$i$ubold italic underlined$u$i$b, $c4colour 4$c0, $c1colour 1$c0",8,66,0,"mssans"'
  echo 'Text,"serif: a face for headings.",8,96,0,"serif"'
  echo 'Text,"$bbold$b, $iitalic$i, $uunderlined$u, $c12colour 12$c0",8,114,0,"serif"'
  echo 'Text,"fixed: every glyph is equally wide.",8,144,0,"fixed"'
  echo 'Text,"$bbold$b, $iitalic$i, $uunderlined$u, $c9colour 9$c0",8,160,0,"fixed"'
  echo 'Text,"Two dollar signs draw one: $$5.",8,190,0,"mssans"'
  # One byte outside the codes 32 to 126 (E9h, an e with an acute accent in Latin-1).
  printf '%s\xe9%s\n' 'Text,"A byte outside 32 to 126 draws the box: ' '",8,206,0,"mssans"'
} | dos "$work/reference/win/reference.win"
printf '1\r\nwin\\reference.win\r\n' >"$work/reference/ini/autoexec.ini"
run "$work/reference" reference "wait 6"

# The walk-through: a desktop of its own, from an empty folder, with the tools.
cd "$work"
mkdir -p hello/ini hello/fonts hello/gfx hello/icons hello/win

# Step 1: the files every desktop needs.
"$fonttool" compile "$repo/art/fonts/mssans.glyphs" -o hello/fonts/mssans.fnt
"$icontool" to-png "$repo/desk/icons/logo.ico" -o logo.png
"$picturetool" make logo.png -o hello/gfx/boot.gif
cp "$repo/desk/ini/errors.ini" hello/ini/errors.ini
cp "$repo/desk/icons/exit.ico" "$repo/desk/icons/hide.ico" hello/icons/
dos hello/defpal.vpl <<'EOF'
0,0,0
0,0,42
0,42,0
0,42,42
42,0,0
42,0,42
42,21,0
42,42,42
21,21,21
21,21,63
21,63,21
21,63,63
63,21,21
63,21,63
63,63,21
63,63,63
EOF
dos hello/ini/system.ini <<'EOF'
bgcolour,3
active-titlecolour,11
inactive-titlecolour,8
appcolour,15
panelcolour,7
screenresx,640
screenresy,480
EOF
dos hello/ini/appbar.ini <<'EOF'
2
icons\exit.ico,exitgui
icons\hide.ico,hidepanel
EOF
dos hello/ini/autoexec.ini <<'EOF'
1
win\hello.win
EOF
dos hello/win/hello.win <<'EOF'
60,60,400,260,"Hello"
EOF
"$deskcheck" hello >"$work/deskcheck.out"
run "$work/hello" walk-boot "wait 2.2"
run "$work/hello" walk-1 "wait 6"

# Step 2: text and an icon of its own.
dos hello/icons/sun.ico <<'EOF'
8,8
16,16,16,14,14,16,16,16
16,14,14,14,14,14,14,16
16,14,14,14,14,14,14,16
14,14,14,14,14,14,14,14
14,14,14,14,14,14,14,14
16,14,14,14,14,14,14,16
16,14,14,14,14,14,14,16
16,16,16,14,14,16,16,16
EOF
dos hello/win/hello.win <<'EOF'
60,60,400,260,"Hello"
Showvesk,icons\sun.ico,10,10
Text,"$bHello$b, desktop!",26,8,0,"mssans"
Text,"This is my first window.",10,30,1,"mssans"
EOF
"$deskcheck" hello >"$work/deskcheck.out"
run "$work/hello" walk-2 "wait 6"

# Step 3: a button that beeps while it is held.
dos hello/win/hello.win <<'EOF'
60,60,400,260,"Hello"
Showvesk,icons\sun.ico,10,10
Text,"$bHello$b, desktop!",26,8,0,"mssans"
Text,"This is my first window.",10,30,1,"mssans"
Button,1,"",10,60,80,80
Text,"Beep",31,63,0,"mssans"
Text,"Hold the button to hear it.",10,90,4,"mssans"
"Controldown 01,Beep"
EOF
"$deskcheck" hello >"$work/deskcheck.out"
run "$work/hello" walk-3 "wait 6
move 100 150
down
passes 3"
