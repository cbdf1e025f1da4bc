#!/usr/bin/env bash
# F11 in a real window on an X server without a window manager (a bare virtual display): the
# window covers the screen and the game draws for that size; F11 again brings the window back
# to its own size and the game draws for that. At no point does the game go on drawing for a
# size the window does not have.
#   window_fullscreen_test.sh GRIDFIRE
set -uo pipefail
lib="$(dirname "$0")/window_lib.sh"
source "$lib"
window_test_folder fullscreen

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
game="$1" work="$2"
source "$3"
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

start_game_window "$game" --verbose
until_true test -n "$(drawn_size)" || fail "the game never drew"
windowed="$(real_size)"
[ "$(drawn_size)" = "$windowed" ] || fail "drawn for $(drawn_size) in a window of $windowed"

xdotool key --window "$window" F11
until_true draws_at "$screen" ||
    fail "after F11 the window is $(real_size) and the game draws for $(drawn_size), not $screen"
xdotool key --window "$window" F11
until_true draws_at "$windowed" ||
    fail "after F11 again the window is $(real_size) and the game draws for $(drawn_size), not $windowed"
quit_game_window
PLAY
with_display bash "$work/play.sh" "$1" "$work" "$lib" || {
    echo "--- the game's log:" >&2
    grep -v '^ALSA' "$work/window.log" | tail -20 >&2
    exit 1
}
echo "F11 without a window manager: fullscreen and back, drawn for the window's real size"
