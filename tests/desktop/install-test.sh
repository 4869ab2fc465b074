#!/usr/bin/env bash
# Installs the built program into a fresh prefix and checks what a desktop and
# a packager expect there: the files in their standard places, a desktop entry
# and AppStream metainfo that Debian's validators accept, and an installed
# program that runs from its prefix on the package installed beside it.
#   install-test.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/some where/prefix" # a space, so no path is used unquoted

fail() { echo "install-test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/quillora.desktop"
metainfo="$prefix/share/metainfo/io.github.quillora.Quillora.metainfo.xml"
for file in "$prefix/bin/quillora" "$entry" "$metainfo" \
  "$prefix/share/icons/hicolor/scalable/apps/quillora.svg" \
  "$prefix/share/quillora/package/Package.appxmanifest" \
  "$prefix/share/quillora/package/Views/MainPage.xaml" \
  "$prefix/share/quillora/package/Strings/en-US/Resources.resw"; do
  [[ -f "$file" ]] || fail "not installed: ${file#"$prefix"/}"
done
[[ -x "$prefix/bin/quillora" ]] || fail "bin/quillora is not executable"
# Neither belongs to the package folder.
[[ ! -e "$prefix/share/quillora/package/quillora.desktop" ]] || fail "the desktop entry is in the package"
[[ -z "$(find "$prefix/share/quillora/package" -name '*.metainfo.xml')" ]] || fail "the metainfo is in the package"

desktop-file-validate "$entry" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metainfo"

grep -qx 'MimeType=text/plain;' "$entry" || fail "the desktop entry does not take text/plain"
grep -qE '^Exec=quillora( .*)? %F$' "$entry" || fail "the desktop entry's Exec does not take files (%F)"
grep -qx 'Icon=quillora' "$entry" || fail "the desktop entry's icon is not quillora"
grep -q '<launchable type="desktop-id">quillora.desktop</launchable>' "$metainfo" \
  || fail "the metainfo does not name the desktop entry"

[[ "$("$prefix/bin/quillora" --version)" == "quillora "* ]] || fail "the installed program does not answer --version"

# The installed program must read the package installed beside it, not the
# source tree's: a version only the installed manifest has must reach the
# program's data (the version of the last run).
manifest="$prefix/share/quillora/package/Package.appxmanifest"
sed -i 's/Version="[0-9.]*"/Version="9.8.7.6"/' "$manifest"
grep -q 'Version="9.8.7.6"' "$manifest" || fail "could not mark the installed manifest"
mkdir -p "$work/home" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
(
  cd /
  exec env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY -u QUILLORA_PACKAGE_DIR \
    HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/quillora" >"$work/out" 2>&1
) &
pid=$!
information="$work/data/quillora/SystemInformation.json"
for _ in $(seq 200); do
  [[ -f "$information" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || fail "the installed program did not end well on SIGTERM: $(cat "$work/out")"
[[ -f "$information" ]] || fail "the installed program did not start: $(cat "$work/out")"
grep -q '"9.8.7.6"' "$information" || fail "the installed program did not read its installed package: $(cat "$information")"
echo "install-test: all good"
