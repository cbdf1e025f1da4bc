# The web build's tools and libraries: Debian's emscripten, Debian's chromium for the browser tests,
# and the C libraries built once with emcc from Debian's own source packages into a cache outside
# the clone, so every clone and every CI run on the machine shares one build. Sourced, not run
# (after setup.sh).

GRIDFIRE_WEB_PACKAGES=(emscripten dpkg-dev chromium nodejs fonttools)

# The source packages, in build order, and what the game needs of each.
GRIDFIRE_WEB_SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer box2d openssl)

# Flags every library and the game are compiled with: the same optimisation level for all, and
# no threads (a page without cross-origin isolation has none).
GRIDFIRE_WEB_CFLAGS="-Oz -ffp-contract=off"

gridfire_web_cache_root() {
    local home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
    echo "${XDG_CACHE_HOME:-$home/.cache}/gridfire"
}

gridfire_sudo() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo -n "$@"
    else
        echo "gridfire: not root and no sudo; run as root: $*" >&2
        return 1
    fi
}

gridfire_web_install_packages() {
    local missing=() pkg
    for pkg in "${GRIDFIRE_WEB_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    # npm comes with some builds of node (which then conflict with Debian's npm).
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "gridfire: installing missing Debian packages: ${missing[*]}"
    gridfire_sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q || return 1
    gridfire_sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
        --no-install-recommends "${missing[@]}" || return 1
}

# An apt state of our own whose only sources are deb-src lines for the system's Debian release:
# `apt-get source` then works without touching the system's sources list, as any user.
gridfire_web_apt_state() {
    local state="$1"
    mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/etc/preferences.d"
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    # The mirrors the system's own apt sources name (a local mirror or proxy included).
    local mirror security
    mirror="$(grep -hoE '^(URIs:|deb) +[^ ]+' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list \
        2>/dev/null | awk '{print $2}' | grep -E '/debian/?$' | head -1)"
    security="$(grep -hoE '^(URIs:|deb) +[^ ]+' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list \
        2>/dev/null | awk '{print $2}' | grep -E '/debian-security/?$' | head -1)"
    if [ -z "$mirror" ]; then
        echo "gridfire: the system's apt sources name no Debian mirror to fetch the libraries' sources from" >&2
        return 1
    fi
    [ -n "$security" ] || security="${mirror%/}-security"
    cat >"$state/etc/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $codename main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $codename-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $security $codename-security main
EOF
}

# gridfire_web_apt STATE apt-get|apt-cache ARGS...
gridfire_web_apt() {
    local state="$1" tool="$2"
    shift 2
    "$tool" -q \
        -o Dir::Etc::SourceList="$state/etc/sources.list" \
        -o Dir::Etc::SourceParts=/nonexistent \
        -o Dir::Etc::Preferences="$state/etc/preferences" \
        -o Dir::Etc::PreferencesParts="$state/etc/preferences.d" \
        -o Dir::State::Lists="$state/lists" \
        -o Dir::Cache="$state/cache" \
        -o Debug::NoLocking=1 \
        -o APT::Sandbox::User="$(id -un)" \
        "$@"
}

# The newest version of a source package in our apt state.
gridfire_web_source_version() {
    gridfire_web_apt "$1" apt-cache showsrc "$2" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# Prints the cache folder for this set of versions and flags; builds it when missing.
gridfire_web_libs() {
    local root
    root="$(gridfire_web_cache_root)"
    local state="$root/apt"
    mkdir -p "$root"
    gridfire_web_apt_state "$state" || return 1
    # Fresh lists at most once a day: the key follows the versions Debian serves.
    if [ -z "$(find "$state/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
        gridfire_web_apt "$state" apt-get update >&2 || return 1
    fi
    local pins="" src ver
    for src in "${GRIDFIRE_WEB_SOURCES[@]}"; do
        ver="$(gridfire_web_source_version "$state" "$src")"
        if [ -z "$ver" ]; then
            echo "gridfire: no source package $src in Debian's sources" >&2
            return 1
        fi
        pins+="$src=$ver "
    done
    local recipe
    recipe="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/web-libs.sh"
    local key
    key="$( {
        echo "$pins"
        echo "$GRIDFIRE_WEB_CFLAGS"
        emcc --version | head -1
        dpkg-query -W -f='${Version}\n' nlohmann-json3-dev
        cat "$recipe"
    } | sha256sum | cut -c1-16)"
    local prefix="$root/web-libs-$key"
    # One build at a time per machine: a second clone waits for it and then uses it.
    exec 9>"$root/web-libs.lock"
    flock 9
    if [ ! -f "$prefix/.complete" ]; then
        echo "gridfire: building the web libraries into $prefix (once per machine)" >&2
        local work
        work="$(mktemp -d "$root/build.XXXXXX")"
        (
            set -e
            cd "$work"
            mkdir -p logs
            for pin in $pins; do
                echo "gridfire: fetching the source of $pin" >&2
                gridfire_web_apt "$state" apt-get source "$pin" >>logs/sources.log 2>&1 || {
                    tail -20 logs/sources.log >&2
                    exit 1
                }
            done
            rm -rf "$prefix.partial"
            bash "$recipe" "$work" "$prefix.partial" "$GRIDFIRE_WEB_CFLAGS" $pins >&2
        ) || {
            echo "gridfire: the web libraries failed to build; the sources and logs stay in $work" >&2
            return 1
        }
        echo "$pins" >"$prefix.partial/versions.txt"
        touch "$prefix.partial/.complete"
        rm -rf "$prefix"
        mv "$prefix.partial" "$prefix"
        rm -rf "$work"
    fi
    flock -u 9
    exec 9>&-
    echo "$prefix"
}
