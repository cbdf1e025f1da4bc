# Shared by the window tests, sourced both outside and inside the virtual display: a failure that
# says why (and stops the game started as $pid, if any), a wait for a state rather than for a
# fixed time, and the game started in a window, reporting when it takes input.

fail() {
    echo "FAIL: $*" >&2
    [ -n "${pid:-}" ] && kill -TERM "$pid" 2>/dev/null
    exit 1
}

# Polls until the command succeeds, for at most $UNTIL_SECONDS seconds (two minutes).
until_true() {
    local tries=$((${UNTIL_SECONDS:-120} * 10))
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Runs the command on a virtual display of its own. Xvfb picks a free display number itself
# (-displayfd) and says which once it takes connections; xvfb-run -a only guesses a free number,
# and suites of other checkouts guessing at the same moment can end up on one server.
with_display() {
    local number="$work/display-number"
    : >"$number"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" 2>"$work/xvfb.log" &
    local server=$!
    if ! until_true test -s "$number"; then
        kill "$server" 2>/dev/null
        fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
    fi
    local status=0
    DISPLAY=":$(tr -d '\n' <"$number")" XAUTHORITY=/dev/null "$@" || status=$?
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    return $status
}

# A scratch folder removed at exit, and none of the caller's game settings.
window_test_folder() {
    work="$(mktemp -d "${TMPDIR:-/tmp}/gridfire-$1-XXXXXX")"
    trap 'rm -rf "$work"' EXIT
    unset GRIDFIRE_DATA_DIR GRIDFIRE_ASSETS_DIR
}

# GAME [OPTIONS...]: the game in a window on level 1, its log in $work/window.log, as $pid;
# then waits for it to take input and sets $window to the X window it draws in.
# Under the sanitizers: a real window's X and GL libraries, and the loader's dlerror state,
# allocate where LeakSanitizer cannot unwind the stack (no frame pointers), so no suppression can
# name them. Memory errors are still caught here; a headless run checks for leaks. The time limit
# only ends a run that nobody drives: the tests end theirs with a stop signal, which quits as
# closing the window does.
start_game_window() {
    local game="$1"
    shift
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --level 1 --seconds 300 \
        --data-dir "$work/data" --set saveIterations=1000 --ready-file "$work/ready" "$@" \
        2>"$work/window.log" &
    pid=$!
    until_true test -s "$work/ready" || fail "the game never said it was ready"
    read -r window <"$work/ready"
    [ "$window" -gt 0 ] || fail "the game named no X window: $window"
}

# Ends the game started by start_game_window as closing its window would.
quit_game_window() {
    kill -TERM "$pid"
    wait "$pid" || fail "the game ended badly: $(grep -v '^ALSA' "$work/window.log" | tail -5)"
    pid=
}
