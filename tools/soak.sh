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
#                                       sink that the script starts and stops itself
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
  if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "soak: --real-sound needs pulseaudio (TOVANU_WITH_PULSEAUDIO=1 scripts/install-deps.sh)" >&2
    exit 2
  fi
  # A sound server of our own, with nothing but a null sink, reached only through its
  # socket in a fresh folder.
  work=$(mktemp -d)
  export XDG_RUNTIME_DIR=$work HOME=$work PULSE_SERVER=unix:$work/native
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" \
    -L "module-null-sink sink_name=soak" -L "module-always-sink" &
  pulse=$!
  trap 'kill $pulse 2>/dev/null; wait $pulse 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  pactl info >/dev/null || { echo "soak: the sound server did not start" >&2; cat "$work/pulse.log" >&2; exit 2; }
  "$root/scripts/in-private-network.sh" "$build/tools/soak" "$@"
  exit $?
fi
exec "$root/scripts/in-private-network.sh" "$build/tools/soak" "$@"
