#!/usr/bin/env bash
# The game's window is made once: on a virtual display, from the game's start until it quits,
# the X server maps exactly one window, the one the game reports ready (no window shown and then
# thrown away for another).
#   window_open_test.sh GRIDFIRE
set -uo pipefail
lib="$(dirname "$0")/window_lib.sh"
source "$lib"
window_test_folder open

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
game="$1" work="$2"
source "$3"
# Every top-level window's creation, mapping, unmapping and destruction, as the X server tells
# it; listening once a property set on the root comes back.
xev -root -event substructure -event property >"$work/xev.log" 2>&1 &
listener=$!
heard() {
    xprop -root -f GRIDFIRE_TEST_PING 8s -set GRIDFIRE_TEST_PING yes
    grep -q GRIDFIRE_TEST_PING "$work/xev.log"
}
until_true heard ||
    fail "the X server's events never reached xev ($(kill -0 "$listener" 2>/dev/null &&
        echo running || echo gone) on $DISPLAY): $(head -3 "$work/xev.log")"
start_game_window "$game"
quit_game_window
kill "$listener"
wait "$listener" 2>/dev/null

# The window each MapNotify names (on the second line of each event).
ready="$(printf '0x%x' "$window")"
mapped="$(grep -A1 '^MapNotify event' "$work/xev.log" | grep -o 'window 0x[0-9a-f]*' |
    sed -n '2~2p' | sed 's/window //' | sort -u)"
[ "$mapped" = "$ready" ] || fail "mapped: $(echo $mapped); the game's window is $ready"
maps="$(grep -c '^MapNotify event' "$work/xev.log")"
[ "$maps" -eq 1 ] || fail "$maps windows mapped, one after another"
echo "one window, $ready, the one the game reported ready, mapped once"
PLAY
with_display bash "$work/play.sh" "$1" "$work" "$lib" || {
    echo "--- the X server's window events:" >&2
    grep -E '^[A-Z][a-zA-Z]*Notify|^ ' "$work/xev.log" | head -40 >&2
    exit 1
}
