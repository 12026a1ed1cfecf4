#!/usr/bin/env bash
# Installs what is missing, builds what a run needs (the program, its modules and its
# resources: not the tests or the tools), and starts Tovanu.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
TOVANU_BUILD_TARGETS="tovanu tovanu_sound tovanu_print tovanu_udp tovanu_resources" "$root/scripts/build.sh"
exec "${TOVANU_BUILD_DIR:-$root/build}/Tovanu/bin/tovanu" "$@"
