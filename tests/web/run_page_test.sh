#!/usr/bin/env bash
# Runs the page's browser tests on the built page: installs Debian's Chromium, its driver and
# Selenium when missing, then holds build-web/kestrom.html against build/cli/kestrom-decode.
# Usage: run_page_test.sh [unittest options]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install_packages.sh page_test chromium chromium-driver python3-selenium
exec /usr/bin/python3 tests/web/page_test.py build-web/kestrom.html build/cli/kestrom-decode data \
    tests/table/source_vins.txt "$@"
