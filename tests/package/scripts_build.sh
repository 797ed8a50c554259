#!/usr/bin/env bash
# What scripts/run and scripts/test install and build, seen through stand-ins
# for apt-get, dpkg-query, cmake and ctest on a copy of the scripts: run
# installs what the program needs and builds the program alone, so a new user
# sees the window without waiting for the tests; test installs the test tools
# too and builds everything. Nothing is installed when nothing is missing.
set -euo pipefail
source_dir="$1"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/build" "$work/bin"
cp "$source_dir"/scripts/{run,test,setup.sh,packages.sh} "$tree/scripts/"
log="$work/log"
export STUB_LOG="$log"

stub() {
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
stub cmake 'echo "cmake $*" >>"$STUB_LOG"'
stub ctest 'echo "ctest $*" >>"$STUB_LOG"'
stub apt-get 'echo "apt-get $*" >>"$STUB_LOG"'
stub sudo 'exec "$@"'
# Every package is missing unless STUB_INSTALLED is set.
stub dpkg-query '[ -n "${STUB_INSTALLED:-}" ] && echo "install ok installed"; true'
stub lexiprobe 'echo "lexiprobe $*" >>"$STUB_LOG"'
mv "$work/bin/lexiprobe" "$tree/build/lexiprobe"
export PATH="$work/bin:$PATH"

# run_script NAME ARGS...: the script's log, one command a line.
run_script() {
    : >"$log"
    "$tree/scripts/$1" "${@:2}" >/dev/null || fail "scripts/$1 failed"
    cat "$log"
}
installs() {
    grep '^apt-get install' <<<"$1" | tr ' ' '\n' | grep -vx -- '-[^ ]*' || true
}

echo "== scripts/run on a fresh machine"
out=$(run_script run --version)
echo "$out"
builds=$(grep '^cmake --build' <<<"$out")
[ "$builds" = "cmake --build $tree/build --target lexiprobe" ] ||
    fail "scripts/run built more than the program: $builds"
grep -qx "lexiprobe --version" <<<"$out" || fail "scripts/run did not start the program"
packages=$(installs "$out")
for p in g++ qt6-base-dev qt6-svg-dev fonts-liberation; do
    grep -qx "$p" <<<"$packages" || fail "scripts/run does not install $p"
done
for p in xvfb libbenchmark-dev lintian; do
    ! grep -qx "$p" <<<"$packages" || fail "scripts/run installs the test tool $p"
done

echo "== scripts/test on a fresh machine"
out=$(run_script test -R wordfile)
echo "$out"
builds=$(grep '^cmake --build' <<<"$out")
[ "$builds" = "cmake --build $tree/build" ] || fail "scripts/test did not build everything: $builds"
grep -qx "ctest --output-on-failure -j2 -R wordfile" <<<"$out" ||
    fail "scripts/test did not run ctest with its arguments"
packages=$(installs "$out")
for p in g++ qt6-base-dev xvfb openbox libbenchmark-dev dpkg-dev lintian; do
    grep -qx "$p" <<<"$packages" || fail "scripts/test does not install $p"
done

echo "== nothing missing"
out=$(STUB_INSTALLED=1 run_script test)
! grep -q '^apt-get' <<<"$out" || fail "apt-get ran with every package installed: $out"
echo "PASS"
