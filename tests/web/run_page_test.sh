#!/usr/bin/env bash
# Runs the page's browser tests on the built page: installs Debian's Chromium, its driver and
# Selenium when missing, and axe-core (the accessibility checker) from npm at the version that
# tests/web/package-lock.json pins, then holds build-web/kestrom.html against
# build/cli/kestrom-decode.
# Usage: run_page_test.sh [unittest options]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install_packages.sh page_test chromium chromium-driver python3-selenium
command -v npm >/dev/null || scripts/install_packages.sh page_test npm

# Installed again only when the pinned version changed.
npm_dir=build-web/page-test
if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json" ||
    [[ ! -d $npm_dir/node_modules ]]; then
    mkdir -p "$npm_dir"
    cp tests/web/package.json tests/web/package-lock.json "$npm_dir"/
    npm ci --prefix "$npm_dir" --no-audit --no-fund --loglevel=error
fi

exec /usr/bin/python3 tests/web/page_test.py build-web/kestrom.html build/cli/kestrom-decode data \
    tests/table/source_vins.txt "$npm_dir/node_modules/axe-core/axe.min.js" "$@"
