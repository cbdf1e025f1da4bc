#!/usr/bin/env bash
# A run played in a real window under a virtual display, with real pointer and key input sent
# through the X server, recorded as it went, then replayed headless: the same state and the
# same last screenshot. The window's own last-run record, which a player would attach to a bug
# report, is that same record.
#   window_replay_test.sh GRIDFIRE
set -uo pipefail
game="$1"
lib="$(dirname "$0")/window_lib.sh"
source "$lib"
window_test_folder window

# Inside the virtual display: the game in its window, and a player's clicks, drags and keys.
cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
game="$1" work="$2"
source "$3"
recorded() {
    [ "$(grep -c "^f[0-9]* $1 " "$work/window.record")" -ge "$2" ]
}
# The window the game draws in, once its menu takes input: not merely the first window of that
# name the X server shows.
start_game_window "$game" --seed 9 --record "$work/window.record" \
    --screenshot "$work/window.png" --state-json "$work/window.json"
eval "$(xdotool getwindowgeometry --shell "$window")"
at() { echo $((WIDTH * $1 / 1080)) $((HEIGHT * $2 / 1920)); }
xdotool mousemove --window "$window" $(at 540 1400) click 1        # START
sleep 1.5
xdotool mousemove --window "$window" $(at 300 1500) mousedown 1 \
    mousemove --window "$window" $(at 300 1560) mousemove --window "$window" $(at 300 1640) \
    mouseup 1                                                          # a drag down
sleep 1
xdotool key --window "$window" Right
sleep 1.5
xdotool key --window "$window" Escape
sleep 0.6
xdotool key --window "$window" Escape
sleep 1
xdotool key --window "$window" Left
# Every press and key is in the record (the game writes it frame by frame) before it ends.
until_true recorded up 2 && until_true recorded keyup 4 || fail "the input never reached the record"
quit_game_window
PLAY
with_display bash "$work/play.sh" "$game" "$work" "$lib" ||
    fail "the window run failed: $(tail -5 "$work/window.log")"
cmp -s "$work/window.record" "$work/data/last-run.record" ||
    fail "the data folder's last-run record is not the run's record"
# A window's frames take what they take: the record holds each one's own time.
deltas="$(grep -c '^f[0-9]* delta ' "$work/window.record")"
[ "$deltas" -gt 100 ] || fail "only $deltas frame times in the window's record"
for event in down move up keydown keyup; do
    grep -q "^f[0-9]* $event " "$work/window.record" || fail "no $event in the window's record"
done

"$game" --headless --input "$work/window.record" --screenshot "$work/replay.png" \
    --state-json "$work/replay.json" 2>"$work/replay.log" ||
    fail "the replay failed: $(tail -5 "$work/replay.log")"
grep -q '"gameState": "Game"' "$work/replay.json" || fail "the level was not being played"
cmp -s "$work/window.json" "$work/replay.json" || fail "the replay ended in another state"
cmp -s "$work/window.png" "$work/replay.png" || fail "the replay's last screenshot differs"
# And replayed in a window: the same end too.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" with_display \
    "$game" --input "$work/window.record" --screenshot "$work/again.png" \
    --state-json "$work/again.json" 2>"$work/again.log" ||
    fail "the replay in a window failed: $(tail -5 "$work/again.log")"
cmp -s "$work/window.json" "$work/again.json" || fail "the window's replay ended in another state"
cmp -s "$work/window.png" "$work/again.png" || fail "the window's replay's last screenshot differs"
echo "the window's run replayed headless and in a window to the same state and screenshot"
