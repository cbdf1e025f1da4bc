#!/usr/bin/env bash
# Builds the web build's C libraries with emcc from Debian's unpacked source packages.
#   web-libs.sh WORK PREFIX CFLAGS SRC=VERSION...
# WORK holds the sources `apt-get source` unpacked; everything is installed into PREFIX as static
# libraries with CMake package files. Changing this file changes the cache key, so a change here
# rebuilds the libraries once.
set -euo pipefail
work="$1" prefix="$2" cflags="$3"
shift 3
jobs="${GRIDFIRE_JOBS:-$(nproc)}"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# emcc's JavaScript tools find acorn among Debian's node modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
# ccache is for the game's own sources; the libraries build once.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER

declare -A dir
for pin in "$@"; do
    src="${pin%%=*}" ver="${pin#*=}"
    upstream="${ver%-*}"
    upstream="${upstream#*:}"
    dir[$src]="$work/$src-$upstream"
    [ -d "${dir[$src]}" ] || { echo "web-libs: no unpacked $src at ${dir[$src]}" >&2; exit 1; }
done

mkdir -p "$prefix"
log="$work/logs"
mkdir -p "$log"

cmake_lib() {
    local name="$1" srcdir="$2"
    shift 2
    echo "web-libs: $name" >&2
    if ! { cmake -S "$srcdir" -B "$work/build-$name" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_C_FLAGS_MINSIZEREL="$cflags -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_MINSIZEREL="$cflags -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
        "$@" &&
        cmake --build "$work/build-$name" -j "$jobs" &&
        cmake --install "$work/build-$name"; } >"$log/$name.log" 2>&1; then
        tail -40 "$log/$name.log" >&2
        echo "web-libs: $name failed; its log is $log/$name.log" >&2
        exit 1
    fi
}

cmake_lib SDL2 "${dir[libsdl2]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

cmake_lib freetype "${dir[freetype]}" \
    -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE

cmake_lib SDL2_ttf "${dir[libsdl2-ttf]}" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# PNG only, through SDL_image's own loader and writer (no libpng, no zlib).
image_formats=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    image_formats+=("-DSDL2IMAGE_$f=OFF")
done
cmake_lib SDL2_image "${dir[libsdl2-image]}" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON "${image_formats[@]}"

# The game hands the mixer the sound it synthesises: WAV only.
cmake_lib SDL2_mixer "${dir[libsdl2-mixer]}" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

cmake_lib box2d "${dir[box2d]}" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# OpenSSL's libcrypto for the save store: plain C, no assembly, no threads, no sockets.
echo "web-libs: openssl" >&2
(
    cd "${dir[openssl]}"
    {
        # Not through emconfigure: OpenSSL would prefix its compiler name twice.
        ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
            no-sock no-afalgeng no-ui-console no-tests \
            --prefix="$prefix" --libdir=lib CFLAGS="$cflags" \
            CC=emcc AR=emar RANLIB=emranlib &&
            make -j "$jobs" build_libs &&
            make install_dev
    } >"$log/openssl.log" 2>&1
) || {
    tail -40 "$log/openssl.log" >&2
    echo "web-libs: openssl failed; its log is $log/openssl.log" >&2
    exit 1
}

# nlohmann-json is headers only: Debian's own copy, with its CMake package files.
echo "web-libs: nlohmann-json" >&2
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
