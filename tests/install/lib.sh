# Shared by the install tests: a scratch folder removed afterwards, and checks that say what
# failed.

work="$(mktemp -d "${TMPDIR:-/tmp}/gridfire-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The tests decide where the game looks; the caller's environment must not.
unset GRIDFIRE_ASSETS_DIR GRIDFIRE_DATA_DIR

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_file() {
    [ -f "$1" ] || fail "missing $1"
}
# expect_png FILE WIDTH HEIGHT [RGBA]
expect_png() {
    local info
    info="$(file -b "$1" 2>/dev/null || true)"
    case "$info" in
        "PNG image data, $2 x $3, "*) ;;
        *) fail "$1 is not a $2 x $3 PNG: $info"; return ;;
    esac
    if [ "${4:-}" = RGBA ] && [[ "$info" != *RGBA* ]]; then fail "$1 has no alpha: $info"; fi
}
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
