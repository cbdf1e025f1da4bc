#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs the Debian packages the build needs, builds one
# preset, and checks the format and clang-tidy's findings. Sourced, not run.

GRIDFIRE_PACKAGES=(
    build-essential cmake pkg-config clang clang-format clang-tidy
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core libx11-dev
    libbox2d-dev nlohmann-json3-dev libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    dpkg-dev file appstream desktop-file-utils xvfb xauth xdotool x11-utils
)

gridfire_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd
}

gridfire_install_packages() {
    local missing=()
    local pkg
    for pkg in "${GRIDFIRE_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "gridfire: installing missing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "gridfire: not root and no sudo; install these packages first: ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo -n)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" || return 1
}

# GRIDFIRE_JOBS caps the build and test parallelism (several builds sharing one machine).
gridfire_jobs() {
    if [ -n "${GRIDFIRE_JOBS:-}" ]; then
        echo "$GRIDFIRE_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}

# gridfire_check_disk GIB: says so when the project's file system has less than GIB GiB free. A
# full disk otherwise shows up minutes later as a failed link or an install test's odd error.
gridfire_check_disk() {
    local want="$1"
    local free_kib
    free_kib="$(df -Pk "$(gridfire_root)" 2>/dev/null | awk 'NR == 2 { print $4 }')"
    [ -n "$free_kib" ] || return 0
    if [ "$free_kib" -lt $((want * 1024 * 1024)) ]; then
        echo "gridfire: only $((free_kib / 1024)) MiB free on the disk of $(gridfire_root);" \
            "a full test run needs about $want GiB (builds and tests fail with 'No space left on device')" >&2
        return 1
    fi
}

# gridfire_build PRESET: configure and build that preset into build/PRESET. GRIDFIRE_WERROR=ON
# makes warnings errors (CI) and OFF warnings again; unset, the build keeps what it had.
gridfire_build() {
    local preset="$1"
    local root
    root="$(gridfire_root)"
    local werror=()
    [ -n "${GRIDFIRE_WERROR:-}" ] && werror=(-DGRIDFIRE_WERROR="$GRIDFIRE_WERROR")
    (cd "$root" && cmake --preset "$preset" "${werror[@]}" >/dev/null &&
        cmake --build --preset "$preset" -j "$(gridfire_jobs)")
}

# The C++ files of the tree, tracked or new (not ignored), one a line.
gridfire_sources() {
    (cd "$(gridfire_root)" && git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' |
        while read -r file; do [ -f "$file" ] && echo "$file"; done)
}

# Every C++ file as .clang-format lays it out; lists the lines that are not.
gridfire_check_format() {
    (cd "$(gridfire_root)" && gridfire_sources | xargs clang-format --dry-run --Werror)
}

# gridfire_tidy all|changed: clang-tidy (.clang-tidy) on the whole tree, or on the C++ files changed
# since the branch left main (committed or not; the whole tree when there is no main to compare
# with). Reads the clang preset's compile database, so it runs after that build.
gridfire_tidy() {
    local mode="$1"
    local root
    root="$(gridfire_root)"
    local database="$root/build/clang/compile_commands.json"
    if [ ! -f "$database" ]; then
        echo "gridfire: no $database: build the clang preset first" >&2
        return 1
    fi
    local base=""
    if [ "$mode" = changed ]; then
        base="$(cd "$root" && git merge-base HEAD main 2>/dev/null || true)"
    fi
    local files
    if [ -n "$base" ]; then
        files="$(cd "$root" && { git diff --name-only --diff-filter=d "$base" -- '*.cpp';
            git ls-files --others --exclude-standard -- '*.cpp'; } | sort -u)"
    else
        files="$(gridfire_sources | grep '\.cpp$' || true)"
    fi
    # Only the files the build compiles (the fuzz mains are built by another preset).
    files="$(echo "$files" | while read -r file; do
        [ -n "$file" ] && grep -q "\"$root/$file\"" "$database" && echo "$file"; done || true)"
    if [ -z "$files" ]; then
        echo "no C++ file changed since main"
        return 0
    fi
    echo "$(echo "$files" | wc -l) files"
    # clang-tidy counts the warnings it hid in other people's headers on every file: not news.
    (cd "$root" && set -o pipefail &&
        echo "$files" | xargs -P "$(gridfire_jobs)" -n 4 clang-tidy -p build/clang --quiet 2>&1 |
        sed -E 's/[0-9]* warnings? generated\.?//g' | { grep -Ev '^[[:space:].]*$' || true; })
}
