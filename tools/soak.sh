#!/usr/bin/env bash
# The soak (tools/soak.cpp), inside the private network namespace, offscreen:
#
#   tools/soak.sh [--toolkit-caches] [ROUNDS] [SEED]
#                                       1000 rounds by default; fails when memory grows
#   tools/soak.sh --valgrind [ROUNDS]   10 rounds by default under memcheck; fails on any
#                                       invalid access or definite leak
#   tools/soak.sh --real-sound [--toolkit-caches] [ROUNDS] [SEED]
#                                       as the first, with the sounds also played through the
#                                       real sound module, to a PulseAudio server with a null
#                                       sink that the script starts and stops itself; 3000
#                                       rounds by default
#
# Uses the build in build/ (or $TOVANU_BUILD_DIR); the valgrind run needs valgrind
# (TOVANU_WITH_VALGRIND=1 scripts/install-deps.sh), the real-sound run pulseaudio
# (TOVANU_WITH_PULSEAUDIO=1 scripts/install-deps.sh).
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
if [ "${1:-}" = --real-sound ]; then
  if [ "${TOVANU_BENCH_INSIDE:-0}" != 1 ]; then
    TOVANU_BENCH_INSIDE=1 exec "$root/scripts/in-private-network.sh" "$0" "$@"
  fi
  if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "soak: --real-sound needs pulseaudio (TOVANU_WITH_PULSEAUDIO=1 scripts/install-deps.sh)" >&2
    exit 2
  fi
  . "$root/tools/session.sh"
  session_begin
  export QT_QPA_PLATFORM=offscreen
  session_sound_server
  PULSE_SERVER=$session_pulse "$build/tools/soak" "$@"
  exit $?
fi
exec "$root/scripts/in-private-network.sh" "$build/tools/soak" "$@"
