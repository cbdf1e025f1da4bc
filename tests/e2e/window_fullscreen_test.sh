#!/usr/bin/env bash
# F11 in a real window on an X server without a window manager (a bare virtual display): the
# window covers the screen and the game draws for that size; F11 again brings the window back
# to its own size and the game draws for that. At no point does the game draw for a size the
# window does not have.
#   window_fullscreen_test.sh GRIDFIRE
set -uo pipefail
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/gridfire-fullscreen-XXXXXX")"
trap 'rm -rf "$work"' EXIT
unset GRIDFIRE_DATA_DIR GRIDFIRE_ASSETS_DIR

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
game="$1" work="$2"
fail() {
    echo "FAIL: $*" >&2
    kill -TERM "$pid" 2>/dev/null
    exit 1
}
# Polls until the command succeeds, for at most a minute.
until_true() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# The window as the X server has it, and the size the game last drew for.
real_size() {
    eval "$(xdotool getwindowgeometry --shell "$window")" && echo "$WIDTH x $HEIGHT"
}
drawn_size() {
    grep -o 'Drawing the window at [0-9]* x [0-9]*' "$work/window.log" | tail -n 1 |
        sed 's/Drawing the window at //'
}
draws_at() {
    [ "$(real_size)" = "$1" ] && [ "$(drawn_size)" = "$1" ]
}
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
screen="$screen_w x $screen_h"

# See window_replay_test.sh on the sanitizers' leak check in a window.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --level 1 --verbose --seconds 120 \
    --data-dir "$work/data" --set saveIterations=1000 --ready-file "$work/ready" \
    2>"$work/window.log" &
pid=$!
until_true test -s "$work/ready" || fail "the game never said it was ready"
read -r window <"$work/ready"
[ "$window" -gt 0 ] || fail "the game named no X window: $window"
until_true test -n "$(drawn_size)" || fail "the game never drew"
windowed="$(real_size)"
[ "$(drawn_size)" = "$windowed" ] || fail "drawn for $(drawn_size) in a window of $windowed"

xdotool key --window "$window" F11
until_true draws_at "$screen" ||
    fail "after F11 the window is $(real_size) and the game draws for $(drawn_size), not $screen"
xdotool key --window "$window" F11
until_true draws_at "$windowed" ||
    fail "after F11 again the window is $(real_size) and the game draws for $(drawn_size), not $windowed"
kill -TERM "$pid"
wait "$pid" || fail "the game ended badly: $(tail -5 "$work/window.log")"
PLAY
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/play.sh" "$game" "$work" || {
    echo "--- the game's log:" >&2
    grep -v '^ALSA' "$work/window.log" | tail -20 >&2
    exit 1
}
echo "F11 without a window manager: fullscreen and back, drawn for the window's real size"
