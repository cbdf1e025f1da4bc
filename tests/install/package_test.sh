#!/usr/bin/env bash
# The .deb that scripts/package makes: its name and control fields, the dependencies read off
# the binaries plus the font, its file list, and the game it holds running headless where
# dpkg would put it.
#   package_test.sh BUILD_DIR VERSION
set -uo pipefail
build="$1" version="$2"
source "$(dirname "$0")/lib.sh"
id=org.gridfire.Gridfire

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null || fail "cpack failed"
deb="$work/gridfire_${version}_$(dpkg --print-architecture).deb"
expect_file "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = gridfire ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends="$(field Depends)"
for dependency in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 \
    libbox2d2 libssl3 libc6 libstdc++6; do
    [[ ", $depends," == *", $dependency "* || ", $depends," == *", $dependency,"* ]] ||
        fail "Depends lacks $dependency: $depends"
done

listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for file in usr/bin/gridfire usr/bin/gridfire-sim usr/share/gridfire/config/settings.json \
    usr/share/gridfire/levels/catalogue.json usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/doc/gridfire/copyright \
    usr/share/icons/hicolor/16x16/apps/$id.png usr/share/icons/hicolor/512x512/apps/$id.png; do
    grep -qx "\./$file" <<<"$listing" || fail "the package lacks /$file"
done
levels="$(ls "$(dirname "$0")/../../assets/levels" | wc -l)"
[ "$(grep -c '^\./usr/share/gridfire/levels/.' <<<"$listing")" -eq "$levels" ] ||
    fail "the package does not hold the $levels level files"
stray="$(grep -v '^\./usr/\(bin\|share\)\(/\|$\)\|^\./$\|^\./usr/$' <<<"$listing")"
[ -z "$stray" ] || fail "files outside /usr/bin and /usr/share: $stray"
grep -q 'tests\|Bench' <<<"$(grep '^\./usr/bin/' <<<"$listing")" && fail "test programs in the package"

# Unpacked where dpkg would put them, the programs run and find the packaged assets.
dpkg-deb -x "$deb" "$work/root" || fail "cannot unpack the package"
[ "$("$work/root/usr/bin/gridfire" --version)" = "gridfire $version" ] || fail "gridfire --version"
(cd "$work" && "$work/root/usr/bin/gridfire" --headless --frames 60 --screenshot "$work/out.png" \
    --data-dir "$work/data" --set saveIterations=1000 2>/dev/null) || fail "the packaged game did not run"
expect_png "$work/out.png" 540 960
checked="$(cd "$work" && "$work/root/usr/bin/gridfire-sim" levels check)"
[[ "$checked" == "the level catalogue in $work/root/usr/share/gridfire/levels holds "* ]] ||
    fail "levels check read another catalogue: $checked"
finish
