#!/usr/bin/env bash
# The built program against a real sound server (a PulseAudio null sink that each case
# starts and ends itself), many times over: the cases of tests/e2e/SoundServerTest.cpp
# with larger figures than the suite gives them. Runs inside the private network namespace.
#
#   tools/sound-server-check.sh [REPEATS]
#     REPEATS runs of each case (default 3):
#     - a round with 800 sounds turned away before each of its 10 answers (8000 cuts),
#       then SIGTERM: exit 0, nothing on stderr, one record;
#     - the server stalled (SIGSTOP) through a round and 40 s more, then SIGTERM: the
#       round goes on, and the program ends within 5 s with 0 and its record;
#     - 50 starts ended by SIGTERM the moment the first window is exposed: exit 0 each.
#
# Uses the build in build/ (or $TOVANU_BUILD_DIR); TOVANU_BENCH_OTHER=<build folder> runs the
# program of that build instead (the tests and the driver stay this build's), for a before
# and after. Needs pulseaudio and pactl
# (TOVANU_WITH_PULSEAUDIO=1 scripts/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_BUILD_DIR:-$root/build}
repeats=${1:-3}
if [ "${TOVANU_BENCH_INSIDE:-0}" != 1 ]; then
  cmake --build "$build" --target e2e_sound_server_tests >/dev/null
  TOVANU_BENCH_INSIDE=1 exec "$root/scripts/in-private-network.sh" "$0" "$@"
fi
tests=$build/tests/e2e/e2e_sound_server_tests
[ -z "${TOVANU_BENCH_OTHER:-}" ] || export TOVANU_TEST_BUNDLE=$TOVANU_BENCH_OTHER/Tovanu
export QT_QPA_PLATFORM=offscreen
status=0
run() {  # filter, then environment settings
  local filter=$1
  shift
  env "$@" "$tests" --gtest_filter="$filter" --gtest_repeat="$repeats" --gtest_brief=1 >"$log" 2>&1 || status=1
  grep -E '^(server stalled|[0-9]+ cuts|SIGTERM at)' "$log" | sed 's/^/  /'
  grep -E '^\[  FAILED  \]|Failure' "$log" | sed 's/^/  /' || true
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "Many cuts before the end ($repeats runs):"
run 'SoundServer.ManyCutsBeforeTheEndLeaveAQuietExit' TOVANU_TEST_REJECTS_PER_ANSWER=800
echo "A stalled sound server ($repeats runs, 40 s after the round):"
run 'SoundServer.AStalledServerHoldsNeitherTheWindowsNorTheEnd' TOVANU_TEST_STALL_MS=40000
echo "Ended the moment the first window is up ($repeats x 50 starts):"
run 'SoundServer.EndedTheMomentItsFirstWindowIsUpItExitsWithZero' TOVANU_TEST_QUIT_RUNS=50
[ "$status" = 0 ] && echo "All passed." || echo "FAILED"
exit "$status"
