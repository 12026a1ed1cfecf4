#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless inside a
# private network namespace (loopback only), so no test can send a datagram off the machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
"$root/scripts/in-private-network.sh" ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
