#!/usr/bin/env bash
# The package as a distribution would build it: configures build-package/ without the tests
# (and with GoogleTest and Google Benchmark out of reach, so nothing needs them), builds,
# installs with DESTDIR into a temporary folder under the prefix /usr, and checks what was
# installed: the AppStream metainfo, the desktop entry, the MIME type, the manual pages, one
# version everywhere, and that the installed programs run and find their data files.
# Usage: scripts/check-install.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build-package
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
command -v ccache >/dev/null && generator+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/dest/usr"
share="$usr/share"

failed=0
pass() { echo "ok   $1"; }
fail() { echo "FAIL $1"; [ $# -lt 2 ] || printf '%s\n' "$2" | sed 's/^/     /'; failed=1; }
# check DESCRIPTION COMMAND...: passes when the command succeeds and prints nothing.
check() {
  local what="$1" out status=0
  shift
  out=$("$@" 2>&1) || status=$?
  if [ "$status" -eq 0 ] && [ -z "$out" ]; then pass "$what"; else fail "$what" "$out"; fi
}
# same DESCRIPTION EXPECTED ACTUAL
same() { if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "expected: $2"$'\n'"actual:   $3"; fi; }

# The files a package carries, where the desktop looks for them.
for file in bin/lumora-portal bin/kivtool lib/lumora-portal/liblumora-portal-kivtool.so share/doc/lumora-portal/LICENSE share/lumora-portal/kivlib1.zel share/lumora-portal/ZEL22.WAV \
            share/lumora-portal/help/1000.html share/applications/lumora-portal.desktop \
            share/mime/packages/lumora-portal.xml share/icons/hicolor/scalable/apps/lumora-portal.svg \
            share/man/man1/lumora-portal.1 share/man/man1/kivtool.1; do
  [ -f "$usr/$file" ] || fail "installed: /usr/$file"
done
metainfo=$(find "$share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
[ -n "$metainfo" ] || fail "installed: AppStream metainfo under /usr/share/metainfo"

# Validators, each silent when all is well.
if [ -n "$metainfo" ]; then
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) && pass "appstreamcli validate --no-net" ||
    fail "appstreamcli validate --no-net" "$out"
  same "metainfo release" "$version" \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")"
  same "metainfo launchable" "lumora-portal.desktop" \
    "$(sed -n 's/.*<launchable type="desktop-id">\([^<]*\)<.*/\1/p' "$metainfo")"
fi
check "desktop-file-validate (no hints)" desktop-file-validate "$share/applications/lumora-portal.desktop"
for page in lumora-portal kivtool; do
  check "manual page $page.1 (no groff warnings)" groff -man -ww -z -Tutf8 "$share/man/man1/$page.1"
  grep -q "^\.TH .*\"$page $version\"" "$share/man/man1/$page.1" && pass "manual page $page.1 version" ||
    fail "manual page $page.1 version"
done

# The MIME type: *.kiv by name, a file without extension by its first line "725"; any other
# file keeps its own type. The desktop then offers the editor for it.
# What a package's triggers do on installation: the MIME database and the desktop's cache of
# which application opens which type.
desktop_env=(env XDG_DATA_HOME="$root/none" XDG_DATA_DIRS="$share:/usr/share" PATH="$usr/bin:$PATH")
check "update-mime-database" "${desktop_env[@]}" update-mime-database "$share/mime"
check "update-desktop-database" update-desktop-database "$share/applications"
samples="$root/samples"
mkdir -p "$samples"
printf 'not a portal' >"$samples/a.kiv"
printf '725\r\n[TITLE]\r\nStart\r\n\r\n' >"$samples/portal-without-extension"
printf '725\n' >"$samples/numbers.txt"
type_of() { "${desktop_env[@]}" gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
same "MIME type by extension" "application/x-lumora-portal" "$(type_of "$samples/a.kiv")"
same "MIME type by first line" "application/x-lumora-portal" "$(type_of "$samples/portal-without-extension")"
same "MIME type of another text file" "text/plain" "$(type_of "$samples/numbers.txt")"
offered=$("${desktop_env[@]}" gio mime application/x-lumora-portal)
[[ "$offered" == *lumora-portal.desktop* ]] && pass "desktop offers the editor for .kiv" ||
  fail "desktop offers the editor for .kiv" "$offered"

# The installed programs: one version, and data files found beside the prefix.
same "kivtool --version" "kivtool $version" "$("$usr/bin/kivtool" --version)"
same "lumora-portal --version" "lumora-portal $version" "$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/lumora-portal" --version)"
check "kivtool check of the installed library" \
  bash -c "'$usr/bin/kivtool' check '$share/lumora-portal/kivlib1.zel' >/dev/null"

# The editor reads its library from ../share/lumora-portal beside it at start: watch it open
# the file, on the offscreen platform with a data folder of its own, then stop it.
home="$root/home"
mkdir -p "$home/data/ZEL/KIV" "$home/runtime"
chmod 700 "$home/runtime"
"$usr/bin/kivtool" new "$home/data/ZEL/KIV/portal.kiv"
# The commands on the network load kivtool's module from lib/lumora-portal beside it.
"$usr/bin/kivtool" icons "$home/data/ZEL/KIV/portal.kiv" 2>"$root/icons.err" &&
  pass "the installed kivtool loads its module" || fail "the installed kivtool loads its module" "$(cat "$root/icons.err")"
HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
  strace -f -qq -e trace=openat -e status=successful -o "$root/opened" \
  timeout 5 "$usr/bin/lumora-portal" >/dev/null 2>&1 || true
grep -q "\"$share/lumora-portal/kivlib1.zel\"" "$root/opened" && pass "the installed editor reads its library" ||
  fail "the installed editor reads its library" "$(grep -o '"[^"]*kivlib1.zel"' "$root/opened" || echo 'never opened')"

exit "$failed"
