#!/usr/bin/env bash
# cmake --install into a temporary prefix: every file in its place, the desktop entry and the
# AppStream metadata valid, and the installed game runs headless from there, moved or not,
# reading its own assets unless --assets-dir says otherwise.
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build="$1" source="$2" version="$3"
source "$(dirname "$0")/lib.sh"
id=org.gridfire.Gridfire

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
# Nothing in it may depend on where it was installed.
mv "$work/prefix" "$work/moved"
p="$work/moved"

for file in bin/gridfire bin/gridfire-sim share/gridfire/config/settings.json \
    share/gridfire/levels/catalogue.json share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/doc/gridfire/copyright; do
    expect_file "$p/$file"
done
for size in 16 22 24 32 48 64 128 256 512; do
    expect_png "$p/share/icons/hicolor/${size}x${size}/apps/$id.png" "$size" "$size" RGBA
done
desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop entry not valid"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "AppStream metadata not valid"
grep -q "<release version=\"$version\"" "$p/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata has no release $version"
grep -q "MIT License" "$p/share/doc/gridfire/copyright" || fail "the copyright file is not the licence"

[ "$("$p/bin/gridfire" --version)" = "gridfire $version" ] || fail "gridfire --version"
[ "$("$p/bin/gridfire-sim" --version)" = "gridfire-sim $version" ] || fail "gridfire-sim --version"

# The installed copy reads its own assets: the catalogue it checks is the installed one, and a
# smaller window in the installed settings gives a smaller screenshot.
checked="$(cd "$work" && "$p/bin/gridfire-sim" levels check)"
[[ "$checked" == "the level catalogue in $p/share/gridfire/levels holds "* ]] ||
    fail "levels check read another catalogue: $checked"
sed -i 's/"windowWidth": 540/"windowWidth": 270/; s/"windowHeight": 960/"windowHeight": 480/' \
    "$p/share/gridfire/config/settings.json"
(cd "$work" && "$p/bin/gridfire" --headless --frames 60 --screenshot "$work/installed.png" \
    --data-dir "$work/data" --set saveIterations=1000 2>/dev/null) || fail "the installed game did not run"
expect_png "$work/installed.png" 270 480
# --assets-dir still wins.
(cd "$work" && "$p/bin/gridfire" --headless --frames 1 --assets-dir "$source/assets" \
    --screenshot "$work/source.png" --data-dir "$work/data" --set saveIterations=1000 2>/dev/null) ||
    fail "the installed game did not run with --assets-dir"
expect_png "$work/source.png" 540 960
finish
