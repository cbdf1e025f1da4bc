#!/usr/bin/env bash
# The game's window is made once: on a virtual display, from the game's start until it quits,
# the X server maps exactly one window, the one the game reports ready (no window shown and then
# thrown away for another).
#   window_open_test.sh GRIDFIRE
set -uo pipefail
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/gridfire-open-XXXXXX")"
trap 'rm -rf "$work"' EXIT
unset GRIDFIRE_DATA_DIR GRIDFIRE_ASSETS_DIR

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
game="$1" work="$2"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
until_true() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# Every top-level window's creation, mapping, unmapping and destruction, as the X server tells
# it; listening once a property set on the root comes back.
xev -root -event substructure -event property >"$work/xev.log" 2>&1 &
listener=$!
heard() {
    xprop -root -f GRIDFIRE_TEST_PING 8s -set GRIDFIRE_TEST_PING yes
    grep -q GRIDFIRE_TEST_PING "$work/xev.log"
}
until_true heard || fail "the X server's events never reached xev"

# See window_replay_test.sh on the sanitizers' leak check in a window.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --level 1 --seconds 120 \
    --data-dir "$work/data" --set saveIterations=1000 --ready-file "$work/ready" \
    2>"$work/window.log" &
pid=$!
until_true test -s "$work/ready" || fail "the game never said it was ready"
read -r window <"$work/ready"
kill -TERM "$pid"
wait "$pid" || fail "the game ended badly: $(tail -5 "$work/window.log")"
until_true heard || fail "xev fell behind"
kill "$listener"
wait "$listener" 2>/dev/null

# The windows each event names (the second line of each names the window itself).
named() {
    grep -A1 "^$1 event" "$work/xev.log" | grep -o 'window 0x[0-9a-f]*' | sed -n '2~2p' |
        sed 's/window //' | sort -u
}
ready="$(printf '0x%x' "$window")"
mapped="$(named MapNotify)"
[ "$mapped" = "$ready" ] || fail "mapped: $(echo $mapped); the game's window is $ready"
maps="$(grep -c '^MapNotify event' "$work/xev.log")"
[ "$maps" -eq 1 ] || fail "$maps windows mapped, one after another"
echo "one window, $ready, the one the game reported ready, mapped once"
PLAY
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/play.sh" "$game" "$work" || {
    echo "--- the X server's window events:" >&2
    grep -E '^[A-Z][a-zA-Z]*Notify|^ ' "$work/xev.log" | head -40 >&2
    exit 1
}
