#!/usr/bin/env bash
# Builds the program and opens its window in data/, where the shipped decode table lives.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh program
cd data
exec ../build/app/kestrom
