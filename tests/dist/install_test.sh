#!/usr/bin/env bash
# An install into a DESTDIR, judged as a user meets it: the layout, every program's version, and
# the installed vesk run without -C on the installed desktop giving the picture that the staged
# build/desk gives, also after the whole prefix has been moved elsewhere.
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >"$tmp/install.log"
prefix=$tmp/root/usr

for f in bin/vesk bin/deskcheck bin/fonttool bin/icontool bin/picturetool \
         share/vesk/desk/ini/system.ini share/vesk/desk/gfx/boot.gif share/vesk/desk/fonts/mssans.fnt \
         share/doc/vesk/guide.md share/doc/vesk/pictures/desktop.png share/doc/vesk/copyright \
         share/applications/vesk.desktop share/icons/hicolor/48x48/apps/vesk.png \
         share/icons/hicolor/256x256/apps/vesk.png share/bash-completion/completions/vesk \
         share/bash-completion/completions/picturetool; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
if [ -f "$build/dist/man/vesk.1.gz" ]; then
  for program in vesk deskcheck fonttool icontool picturetool; do
    [ -f "$prefix/share/man/man1/$program.1.gz" ] || fail "the manual page of $program is not installed"
  done
fi

for program in vesk deskcheck fonttool icontool picturetool; do
  said=$("$prefix/bin/$program" --version)
  case "$said" in
    "$program $version" | "$program (Vesk) $version") ;;
    *) fail "$program --version says '$said', not version $version" ;;
  esac
done

# A desktop that nobody may write to, as under /usr: the run must not need to write there.
chmod -R a-w "$prefix/share/vesk/desk"
mkdir "$tmp/elsewhere"
printf 'wait 8\nclick 60 182\nwait 1\n' >"$tmp/run.txt"
run() {  # run PROGRAM SHOT [options...]: a headless run from a directory that is no desktop
  local program=$1 shot=$2; shift 2
  (cd "$tmp/elsewhere" && "$program" "$@" --headless --date 03-07-2000 --script "$tmp/run.txt" --shot "$shot")
}
run "$build/src/vesk" "$tmp/staged.png" -C "$build/desk"
run "$prefix/bin/vesk" "$tmp/installed.png"
cmp "$tmp/staged.png" "$tmp/installed.png" || fail "the installed vesk without -C does not show the staged desktop"

mv "$tmp/root/usr" "$tmp/root/moved"
run "$tmp/root/moved/bin/vesk" "$tmp/moved.png"
cmp "$tmp/staged.png" "$tmp/moved.png" || fail "vesk in a moved prefix does not find its desktop"
# Reached through a link in another folder, it still finds the desktop beside its own file.
mkdir "$tmp/links" && ln -s "$tmp/root/moved/bin/vesk" "$tmp/links/vesk"
run "$tmp/links/vesk" "$tmp/linked.png"
cmp "$tmp/staged.png" "$tmp/linked.png" || fail "vesk through a symbolic link does not find its desktop"

# A build folder's vesk without -C still runs the desktop the build stages.
run "$build/src/vesk" "$tmp/build.png"
cmp "$tmp/staged.png" "$tmp/build.png" || fail "the build's vesk without -C does not find build/desk"
echo "install_test: installed, ran and moved"
