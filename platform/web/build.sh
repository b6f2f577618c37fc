#!/usr/bin/env bash
# Builds the browser release into build/web/ (index.html, sorvel.js, sorvel.wasm, sorvel.data):
# the C libraries for WebAssembly (cached in build/web-deps), then the web preset, which runs the
# resource generator on this machine and packages its tree.
#
#   platform/web/build.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

platform/web/build-deps.sh build/web-deps
cmake --preset web -DSORVEL_WARNINGS_AS_ERRORS="$werror" \
    >build/web-configure.log 2>&1 || {
    cat build/web-configure.log >&2
    exit 1
}
cmake --build --preset web --parallel "$(nproc)"
