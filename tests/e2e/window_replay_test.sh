#!/usr/bin/env bash
# A run played in a real window under a virtual display, with real pointer and key input sent
# through the X server, recorded as it went, then replayed headless: the same state and the
# same last screenshot. The window's own last-run record, which a player would attach to a bug
# report, is that same record.
#   window_replay_test.sh GRIDFIRE
set -uo pipefail
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/gridfire-window-XXXXXX")"
trap 'rm -rf "$work"' EXIT
unset GRIDFIRE_DATA_DIR GRIDFIRE_ASSETS_DIR
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Inside the virtual display: the game in its window, and a player's clicks, drags and keys.
cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
game="$1" work="$2"
# Polls until the command succeeds, for at most two minutes.
until_true() {
    for _ in $(seq 1200); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
recorded() {
    [ "$(grep -c "^f[0-9]* $1 " "$work/window.record")" -ge "$2" ]
}
# Under the sanitizers: a real window's X and GL libraries, and the loader's dlerror state,
# allocate where LeakSanitizer cannot unwind the stack (no frame pointers), so no suppression can
# name them. Memory errors are still caught here; the headless replay below checks for leaks.
# The run ends when the player is done (a stop signal quits as closing the window does); the
# time limit only ends a run that nobody drives.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --level 1 --seconds 300 --seed 9 --data-dir "$work/data" --set saveIterations=1000 \
    --record "$work/window.record" --screenshot "$work/window.png" \
    --state-json "$work/window.json" --ready-file "$work/ready" 2>"$work/window.log" &
pid=$!
# The window the game draws in, once its menu takes input: not merely the first window of that
# name the X server shows.
if until_true test -s "$work/ready"; then
    read -r window <"$work/ready"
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
    until_true recorded up 2 && until_true recorded keyup 4 || echo "the input never reached the record" >&2
else
    echo "the game never said it was ready" >&2
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid"
PLAY
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/play.sh" "$game" "$work" ||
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
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --input "$work/window.record" --screenshot "$work/again.png" \
    --state-json "$work/again.json" 2>"$work/again.log" ||
    fail "the replay in a window failed: $(tail -5 "$work/again.log")"
cmp -s "$work/window.json" "$work/again.json" || fail "the window's replay ended in another state"
cmp -s "$work/window.png" "$work/again.png" || fail "the window's replay's last screenshot differs"
echo "the window's run replayed headless and in a window to the same state and screenshot"
