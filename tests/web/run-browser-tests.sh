#!/usr/bin/env bash
# The browser tests: builds the web release (C libraries cached), installs the pinned Playwright
# driver and runs the tests in headless Chromium. Exits 77 (a skip for ctest) with the reason
# only where Chromium, Emscripten or Node.js is missing or Chromium cannot start.
#
#   tests/web/run-browser-tests.sh <source folder> [bench]
# With "bench" it runs the browser benchmark instead of the tests.
set -euo pipefail

source_dir=$(realpath "${1:?usage: run-browser-tests.sh <source folder>}")
cd "$source_dir"

skip() {
    echo "SKIPPED: browser tests: $*"
    exit 77
}
for tool in chromium emcc node npm; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (./run test installs it)"
done

platform/web/build.sh

# The driver only, at the locked version; it uses the installed Chromium.
driver=build/web-tests
mkdir -p "$driver"
if ! cmp -s tests/web/package-lock.json "$driver/package-lock.json" ||
    [ ! -d "$driver/node_modules/playwright-core" ]; then
    cp tests/web/package.json tests/web/package-lock.json "$driver/"
    (cd "$driver" && npm ci --ignore-scripts --no-audit --no-fund >/dev/null)
fi

export SORVEL_WEB_DIR=$source_dir/build/web
export SORVEL_WEB_DRIVER=$source_dir/$driver
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
status=0
node tests/web/can-start.mjs || status=$?
[ "$status" -eq 0 ] || exit "$status"
if [ "${2:-}" = "bench" ]; then
    exec node bench/web/frame-bench.mjs
fi
exec node --test --test-reporter=tap --test-concurrency=1 tests/web/
