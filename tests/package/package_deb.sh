#!/usr/bin/env bash
# Makes the Debian package from the build tree with cpack, in a folder of its
# own, and checks its name, the files in it and that its dependencies bring
# what the program loads: the Qt libraries it links (found by dpkg-shlibdeps),
# the X11 platform plugin and the SVG plugins that Qt loads at run time, and
# the fonts the windows ask for.
set -euo pipefail
cpack="$1" build_dir="$2" version="$3" app_id="$4"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
name="lexiprobe_${version}_$(dpkg --print-architecture).deb"
deb="$work/out/$name"
[ -f "$deb" ] || fail "no $name; cpack made: $(cd "$work/out" && ls -- *.deb 2>/dev/null)"
echo "made $name"

# The desktop finds each file only in its standard place.
files=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in usr/bin/lexiprobe \
         usr/share/lexiprobe/Lexiprobe2.HLP \
         "usr/share/applications/$app_id.desktop" \
         "usr/share/metainfo/$app_id.metainfo.xml" \
         "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
         "usr/share/icons/hicolor/48x48/apps/$app_id.png" \
         "usr/share/icons/hicolor/128x128/apps/$app_id.png" \
         usr/share/doc/lexiprobe/copyright; do
    grep -qx "\./$f" <<<"$files" || fail "$f is not in the package"
done
stray=$(grep -v '^\./usr/' <<<"$files" | grep -vx '\./' || true)
[ -z "$stray" ] || fail "files outside /usr: $stray"

field() {
    dpkg-deb --field "$deb" "$1"
}
[ "$(field Package)" = lexiprobe ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Homepage)" ] || fail "no Homepage"

# The package names of Depends, without versions; every alternative counts.
depends=$(field Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/^ *//; s/ *$//' | sort -u)
for p in libqt6widgets6 libqt6gui6 libqt6svg6 fonts-liberation; do
    grep -qx "$p" <<<"$names" || fail "Depends does not name $p"
done
echo "PASS"
