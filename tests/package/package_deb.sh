#!/usr/bin/env bash
# Makes the Debian package from the build tree with cpack, in a folder of its
# own, and checks its name, the files in it and that its dependencies bring
# what the program loads: the Qt libraries it links (found by dpkg-shlibdeps),
# the X11 platform plugin and the SVG plugins that Qt loads at run time, and
# the fonts the windows ask for. lintian then finds nothing to object to: no
# error, no warning, and no missing hardening among its remarks.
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
         usr/share/doc/lexiprobe/copyright \
         usr/share/doc/lexiprobe/changelog.gz \
         usr/share/man/man1/lexiprobe.1.gz; do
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
# The libraries come from dpkg-shlibdeps: Qt, and pugixml for KVTML.
depends=$(field Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/^ *//; s/ *$//' | sort -u)
for p in libqt6widgets6 libqt6gui6 libqt6svg6 libpugixml1v5 fonts-liberation fonts-dejavu-core; do
    grep -qx "$p" <<<"$names" || fail "Depends does not name $p"
done
# The fonts of the other major scripts are recommended, not required.
recommends=$(field Recommends)
echo "Recommends: $recommends"
for p in fonts-noto-ui-core fonts-noto-cjk fonts-noto-color-emoji; do
    tr ',' '\n' <<<"$recommends" | sed 's/^ *//; s/ *$//' | grep -qx "$p" ||
        fail "Recommends does not name $p"
done

# Every source is compiled with the checks on. Whether lintian then finds a
# checked libc call in the program depends on what the compiler could prove
# safe at compile time (a read() into a fixed buffer with its own size stays
# unchecked), so its remark on fortified functions is judged here, by the
# flags, and not by its presence.
commands="$build_dir/compile_commands.json"
[ -f "$commands" ] || fail "no $commands"
unhardened=$(grep -o '"command": "[^"]*/src/[^"]*\.cpp"' "$commands" |
    { grep -v -- '-D_FORTIFY_SOURCE=2 ' || true; } | sed -n '1,3p')
unprotected=$(grep -o '"command": "[^"]*/src/[^"]*\.cpp"' "$commands" |
    { grep -v -- '-fstack-protector-strong ' || true; } | sed -n '1,3p')
[ -z "$unhardened" ] || fail "compiled without -D_FORTIFY_SOURCE=2: $unhardened"
[ -z "$unprotected" ] || fail "compiled without -fstack-protector-strong: $unprotected"

# lintian ends with a failure on an error or a warning; the hardening it
# misses is only a remark, so those are looked for by name.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
status=0
report=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
[ -z "$report" ] || echo "$report"
remarks=$(grep -E '^[EW]: |^I: .* hardening-' <<<"$report" |
    { grep -v ' hardening-no-fortify-functions ' || true; })
[ "$status" -eq 0 ] && [ -z "$remarks" ] || fail "lintian (status $status): ${remarks:-$report}"
echo "lintian: clean"
echo "PASS"
