#!/usr/bin/env bash
# Installs the build tree below a fresh staging root, as a package build would.
# Usage: stage_install.sh BUILD_DIR STAGING_ROOT
set -euo pipefail
build_dir=$1
staging_root=$2

rm -rf "$staging_root"
DESTDIR=$staging_root cmake --install "$build_dir" >/dev/null
