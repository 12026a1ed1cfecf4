#!/usr/bin/env bash
# Answer benchmark on the real path: the shipped program (build/Tovanu/bin/tovanu) with its
# real sound module, on a real X server (Xvfb), against a running sound server (a
# PulseAudio null sink started here and stopped at the end) and with none, in turns. A
# pupil loaded into the program (tools/answer_pupil.cpp) answers rounds of 100 problems,
# the horizontal and the vertical window in turn, typing through XTest, and times each
# answer from the Return key's press to the drill window's next paint (X Damage). Prints
# the count, median, p95 and max per layout and per setting: right answers to the first
# and to the last paint, wrong answers and corrections, the click on "Begin" to the drill
# window's first paint (first round apart), and the streams the sound server saw.
# Runs inside the private network namespace.
#
#   tools/answer-bench.sh [ROUNDS [RUNS]]
#     ROUNDS rounds of 100 problems in each start of the program (default 4), RUNS starts
#     per setting (default 2), taking turns; TOVANU_PUPIL_WRONG_EVERY=n makes every n-th
#     answer wrong and corrected (default 10, 0 for none); TOVANU_PUPIL_LOOK_MS=n makes the
#     pupil look at the first set-up window for n ms before its first click (default 0). The build in build/ or
#     $TOVANU_BUILD_DIR; TOVANU_BENCH_OTHER=<build folder> runs a second build in turns with
#     it (A and B), for a before and after under the same load.
#
# Needs: xvfb, pulseaudio, pactl and the XTest and Damage headers
# (TOVANU_WITH_PULSEAUDIO=1 scripts/install-deps.sh), and the targets tovanu, answer_pupil.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_BUILD_DIR:-$root/build}
rounds=${1:-4}
runs=${2:-2}
export TOVANU_PUPIL_WRONG_EVERY=${TOVANU_PUPIL_WRONG_EVERY:-10}

if [ "${TOVANU_BENCH_INSIDE:-0}" != 1 ]; then
  cmake --build "$build" --target tovanu answer_pupil >/dev/null
  [ -z "${TOVANU_BENCH_OTHER:-}" ] || cmake --build "$TOVANU_BENCH_OTHER" --target tovanu >/dev/null
  TOVANU_BENCH_INSIDE=1 exec "$root/scripts/in-private-network.sh" "$0" "$@"
fi
for tool in Xvfb pulseaudio pactl; do
  command -v "$tool" >/dev/null || { echo "answer-bench: $tool is missing (TOVANU_WITH_PULSEAUDIO=1 scripts/install-deps.sh)" >&2; exit 2; }
done
pupil="$build/tools/libanswer_pupil.so"
[ -f "$pupil" ] || { echo "answer-bench: $pupil was not built (XTest or Damage headers missing?)" >&2; exit 2; }

export QT_LOGGING_RULES='qt.multimedia*=false'
. "$root/tools/session.sh"
session_begin
# Nothing of the user's: the program starts as on a new account.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
session_display
session_sound_server

# The builds compared: this one, and the one in $TOVANU_BENCH_OTHER when given. The same
# pupil serves both.
builds=("$build")
[ -n "${TOVANU_BENCH_OTHER:-}" ] && builds+=("$TOVANU_BENCH_OTHER")
names=(A B)

# The streams the sound server sets up while the program runs with it.
pactl -s "$session_pulse" subscribe >"$work/events" 2>/dev/null &
session_pids+=($!)
streams_seen() { grep -c "'new' on sink-input" "$work/events" || true; }

# One run of build $1 (an index into builds): $2 names the setting, $3 is the sound server
# it is given. Its figures are added to the file of the setting and build.
run() {
  local before
  before=$(streams_seen)
  TOVANU_PUPIL_ROUNDS=$rounds TOVANU_PUPIL_OUT="$work/out" PULSE_SERVER=$3 LD_PRELOAD="$pupil" \
    timeout $((60 + rounds * 60)) "${builds[$1]}/Tovanu/bin/tovanu" >"$work/log" 2>&1 || {
    echo "answer-bench: a run $2 of ${builds[$1]} failed:" >&2; cat "$work/log" >&2; exit 1; }
  cat "$work/out" >>"$work/$2-$1"
  # The server reports a stream a moment after it is made.
  sleep 0.5
  echo $(($(streams_seen) - before)) >>"$work/streams-$2-$1"
}

# The settings and builds take turns, so that a change in the machine's load falls on all.
for _ in $(seq "$runs"); do
  for i in "${!builds[@]}"; do
    run "$i" sound "$session_pulse"
    run "$i" silent "unix:$work/no-server"
  done
done

stats() {  # label file key
  awk -v key="$3" '$1 == key {print $2}' "$2" | sort -n | awk -v label="$1" '
    {v[NR] = $1}
    END {
      if (NR == 0) exit
      p95 = int(NR * 0.95 + 0.999999)
      printf "  %-50s %5d %8.2f %8.2f %8.2f\n", label, NR, (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[p95], v[NR]
    }'
}
table() {  # title, then key and label pairs
  echo "$1"
  shift
  printf "  %-50s %5s %8s %8s %8s\n" "" count median p95 max
  local i tag
  while [ $# -gt 0 ]; do
    for setting in sound silent; do
      for i in "${!builds[@]}"; do
        tag=""
        [ ${#builds[@]} -gt 1 ] && tag=" ${names[$i]}"
        if [ "$setting" = sound ]; then
          stats "$2, with the sound server$tag" "$work/$setting-$i" "$1"
        else
          stats "$2, without a sound server$tag" "$work/$setting-$i" "$1"
        fi
      done
    done
    shift 2
  done
}
echo "Answer benchmark: the program under Xvfb ($(nproc) cores), $runs run(s) of $rounds rounds of 100 problems"
echo "per setting, the layouts in turn, every ${TOVANU_PUPIL_WRONG_EVERY}th answer wrong and corrected. Times in ms."
if [ ${#builds[@]} -gt 1 ]; then
  for i in "${!builds[@]}"; do echo "  ${names[$i]}: ${builds[$i]}"; done
fi
table "Return pressed to the drill window's next paint (right answers):" \
  right-horizontal horizontal right-vertical vertical
table "... to the last paint of the answer:" \
  right-settled-horizontal horizontal right-settled-vertical vertical
table "Wrong answer, Return to the grown window's paint; correction, \"Continue\" to the collapsed one's:" \
  wrong-horizontal "wrong, horizontal" wrong-vertical "wrong, vertical" \
  correction-horizontal "correction, horizontal" correction-vertical "correction, vertical"
table "\"Begin\" clicked to the drill window's first paint:" \
  begin-paint-first "first round" begin-paint-later "later rounds"
for i in "${!builds[@]}"; do
  tag=""
  [ ${#builds[@]} -gt 1 ] && tag=" (${names[$i]})"
  sounds=$(grep -c -E '^(right|wrong|correction)-(horizontal|vertical) ' "$work/sound-$i" || true)
  echo "Streams the sound server saw$tag: $(awk '{n += $1} END {print n}' "$work/streams-sound-$i") while the program played"
  echo "  $((sounds + runs * rounds)) sounds (the timed answers and corrections, and each round's last answer)."
done
