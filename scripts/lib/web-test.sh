#!/usr/bin/env bash
# The web preset of scripts/test: builds the browser version (scripts/web) and the native game
# the tests compare it with, then runs the browser tests with node's own runner in Debian's
# chromium. Arguments go to node --test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
root="$(gridfire_root)"
# npm and chromium keep their caches under HOME, which a bare CI environment may not set.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"

echo "== web: build (scripts/web, then the native game to compare with)"
bash "$root/scripts/web"
(cd "$root" && cmake --build --preset release --target gridfire -j "$(gridfire_jobs)" >/dev/null)

echo "== web: test"
cd "$root/tests/web"
# The pinned playwright-core, from the lockfile; it drives the system's chromium, so no
# browser is downloaded.
lock="$(sha256sum package-lock.json | cut -c1-64)"
if [ "$(cat node_modules/.gridfire-lock 2>/dev/null)" != "$lock" ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
    echo "$lock" >node_modules/.gridfire-lock
fi
# Two pages at once: each drives a software-rendered browser.
exec node --test --test-concurrency=2 "$@" .
