#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tovanu.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${TOVANU_BUILD_DIR:-$root/build}/Tovanu/bin/tovanu" "$@"
