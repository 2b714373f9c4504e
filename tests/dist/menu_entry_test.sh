#!/usr/bin/env bash
# The menu entry passes desktop-file-validate and names the icon, and the icon is there in every
# size, each a PNG of that size.
#   menu_entry_test.sh vesk.desktop ICON_DIR SIZE...   (status 77: skipped without desktop-file-utils)
set -euo pipefail
entry=$1 icons=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v desktop-file-validate >"$tmp/where" 2>&1 || { echo "menu_entry_test: no desktop-file-validate; skipped"; exit 77; }
desktop-file-validate "$entry" >"$tmp/said.txt" 2>&1 || true
if [ -s "$tmp/said.txt" ]; then cat "$tmp/said.txt" >&2; echo "menu_entry_test: $entry is not clean" >&2; exit 1; fi
grep -qx "Icon=vesk" "$entry" || { echo "menu_entry_test: the entry names no icon vesk" >&2; exit 1; }
grep -qx "Exec=vesk" "$entry" || { echo "menu_entry_test: the entry does not start vesk" >&2; exit 1; }
for size in "$@"; do
  png=$icons/${size}x$size/vesk.png
  [ -f "$png" ] || { echo "menu_entry_test: no $png" >&2; exit 1; }
  # The PNG signature, then the IHDR chunk's width and height, four bytes each, big-endian.
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  printf -v want '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size"
  [ "$header" = "$want" ] || { echo "menu_entry_test: $png is no PNG of ${size}x$size" >&2; exit 1; }
done
echo "menu_entry_test: the entry is clean; icons of $*"
