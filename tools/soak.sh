#!/usr/bin/env bash
# The soak (tools/soak.cpp), inside the private network namespace, offscreen:
#
#   tools/soak.sh [--toolkit-caches] [ROUNDS] [SEED]
#                                       1000 rounds by default; fails when memory grows
#   tools/soak.sh --valgrind [ROUNDS]   10 rounds by default under memcheck; fails on any
#                                       invalid access or definite leak
#
# Uses the build in build/ (or $TOVANU_BUILD_DIR); the valgrind run needs valgrind
# (TOVANU_WITH_VALGRIND=1 scripts/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_BUILD_DIR:-$root/build}
cmake --build "$build" --target soak >/dev/null
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.multimedia*=false'
if [ "${1:-}" = --valgrind ]; then
  rounds=${2:-10}
  exec "$root/scripts/in-private-network.sh" valgrind --tool=memcheck --error-exitcode=1 \
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 \
    --suppressions="$root/tools/suppressions/valgrind.supp" "$build/tools/soak" "$rounds"
fi
exec "$root/scripts/in-private-network.sh" "$build/tools/soak" "$@"
