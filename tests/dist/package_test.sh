#!/usr/bin/env bash
# The Debian package of a build, made as ./setup.sh package makes it, judged by dpkg-deb: its
# files (everything under /usr, the programs, the desktop, the pages, the doc folder) and its
# fields (name, version, architecture, the libraries it depends on, and the rest).
#   package_test.sh BUILD_DIR VERSION     (status 77: skipped where Debian's tools are missing)
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg; do
  command -v "$tool" >"$build/package-test-tool.txt" 2>&1 || { echo "package_test: no $tool; skipped"; exit 77; }
done
rm -f "$build/package-test-tool.txt"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$tmp/vesk_${version}_$arch.deb
[ -f "$deb" ] || { ls "$tmp" >&2; fail "no vesk_${version}_$arch.deb"; }

dpkg-deb -c "$deb" >"$tmp/contents.txt"
# Paths as ./usr/..., directories with their slash.
awk '{print $6}' "$tmp/contents.txt" >"$tmp/paths.txt"
if grep -v '^\./$' "$tmp/paths.txt" | grep -v '^\./usr/' >"$tmp/outside.txt"; then
  cat "$tmp/outside.txt" >&2
  fail "files outside /usr"
fi
for f in bin/vesk bin/deskcheck bin/fonttool bin/icontool bin/picturetool \
         share/vesk/desk/ini/system.ini share/vesk/desk/gfx/boot.gif share/vesk/desk/fonts/mssans.fnt \
         share/doc/vesk/guide.md share/doc/vesk/copyright share/doc/vesk/changelog.gz \
         share/man/man1/vesk.1.gz share/man/man1/deskcheck.1.gz share/applications/vesk.desktop \
         share/icons/hicolor/16x16/apps/vesk.png share/icons/hicolor/128x128/apps/vesk.png \
         share/bash-completion/completions/vesk share/bash-completion/completions/fonttool; do
  grep -qx "\./usr/$f" "$tmp/paths.txt" || fail "/usr/$f is not in the package"
done
# Every file belongs to root, as dpkg installs it.
if awk '$2 != "root/root"' "$tmp/contents.txt" | grep -q .; then fail "files not owned by root"; fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vesk ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
# Found from the programs by dpkg-shlibdeps: the C library, libpng and SDL at least.
for library in libc6 libpng16-16 libsdl2-2.0-0 libstdc++6; do
  case ", $depends," in *", $library "* | *", $library,"*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done
for name in Maintainer Section Priority Description Installed-Size; do
  [ -n "$(field "$name")" ] || fail "no $name field"
done
field Description | sed -n 2p | grep -q . || fail "the description has no long text"
echo "package_test: $(basename "$deb"): $(wc -l <"$tmp/paths.txt") entries; Depends: $depends"
