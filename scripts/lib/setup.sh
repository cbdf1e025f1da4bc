#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs the Debian packages the build needs and
# builds one preset. Sourced, not run.

GRIDFIRE_PACKAGES=(
    build-essential cmake pkg-config clang-format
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

# gridfire_build PRESET: configure (once) and build that preset into build/PRESET.
gridfire_build() {
    local preset="$1"
    local root
    root="$(gridfire_root)"
    (cd "$root" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$(gridfire_jobs)")
}
