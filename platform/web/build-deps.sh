#!/usr/bin/env bash
# Builds the C libraries the engine links (zlib, libpng, FreeType, pugixml) for WebAssembly from
# Debian's source packages, at the versions of the native -dev packages installed here, so the
# browser and the desktop decode with the same code. Emscripten's own ports download from the
# internet, which the build machines cannot reach.
#
#   platform/web/build-deps.sh <folder>
#
# <folder>/prefix gets include/ and lib/; a stamp that names the versions (and this script) makes
# a second run with the same versions do nothing. Needs `deb-src` lines for the Debian archive (./run adds them).
set -euo pipefail

out=$(realpath -m "${1:?usage: build-deps.sh <folder>}")
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)

# The source package behind a native -dev package, and the versions to try for it: the one
# installed here first (the same code as the native build), then what the archive carries,
# newest first, for when a security update has replaced the installed one.
source_name() {
    dpkg-query -W -f='${source:Package}' "$1"
}
source_versions() {
    local name
    name=$(source_name "$1")
    dpkg-query -W -f='${source:Version}\n' "$1"
    apt-cache showsrc --only-source "$name" 2>/dev/null | sed -n 's/^Version: //p' | sort -rVu
}
wanted="$(for p in zlib1g-dev libpng-dev libfreetype-dev libpugixml-dev nlohmann-json3-dev; do
    printf '%s=%s ' "$(source_name "$p")" "$(dpkg-query -W -f='${source:Version}' "$p")"
done)$(emcc --version | head -n 1) $(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"

stamp=$out/prefix/.versions
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    exit 0
fi
echo "build-deps: building zlib, libpng, FreeType and pugixml for WebAssembly"
rm -rf "$out/src" "$out/build" "$out/prefix"
mkdir -p "$out/src" "$out/build" "$out/prefix/include" "$out/prefix/lib"
prefix=$out/prefix

# Runs a step with its output in the log, shown only when the step fails.
log=$out/build-deps.log
: >"$log"
quietly() {
    if ! "$@" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        return 1
    fi
}

# apt-get source unpacks with Debian's patches applied, into <package>-<upstream version>/;
# prints that folder.
fetch() {
    local package=$1 name version
    name=$(source_name "$package")
    while read -r version; do
        [ -n "$version" ] || continue
        if (cd "$out/src" && apt-get source --only-source "$name=$version" >>"$log" 2>&1); then
            echo "build-deps: $name $version" >&2
            find "$out/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1
            return 0
        fi
    done < <(source_versions "$package")
    echo "build-deps: no source of $name could be fetched; are deb-src lines configured?" >&2
    exit 1
}

cmake_build() {
    local name=$1 source=$2
    shift 2
    quietly emcmake cmake -S "$source" -B "$out/build/$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    quietly cmake --build "$out/build/$name" --parallel "$jobs"
    quietly cmake --install "$out/build/$name"
}

# zlib: the library sources only; its own build also makes shared libraries and examples.
zsrc=$(fetch zlib1g-dev)
(
    cd "$zsrc"
    objects=()
    for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
        inflate inftrees trees uncompr zutil; do
        quietly emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$file.c" -o "$out/build/zlib-$file.o"
        objects+=("$out/build/zlib-$file.o")
    done
    quietly emar rcs "$prefix/lib/libz.a" "${objects[@]}"
    cp zlib.h zconf.h "$prefix/include/"
)

# libpng with its default build limits, as Debian builds it; the engine sets its own limits at
# run time.
cmake_build libpng "$(fetch libpng-dev)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON

# FreeType on the zlib above, as Debian builds it (its own copy would clash at link time);
# no bzip2, PNG-in-font, shaping or Brotli, which TrueType text does not need.
cmake_build freetype "$(fetch libfreetype-dev)" -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_build pugixml "$(fetch libpugixml-dev)" -DPUGIXML_BUILD_TESTS=OFF

# nlohmann-json is header-only: the installed headers and CMake package serve as they are.
mkdir -p "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

echo "$wanted" >"$stamp"
echo "build-deps: done, in $prefix"
