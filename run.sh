#!/usr/bin/env bash
# Builds the program and runs it in data/, where the shipped decode table lives.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cd data
exec ../build/cli/kestrom-decode "${@:-KL1SF48DJ9B399347}"
