#!/usr/bin/env bash
# Answer benchmark on the real path: the shipped program (build/Tovanu/bin/tovanu) with its
# real sound module, on a real X server (Xvfb), once against a running sound server (a
# PulseAudio null sink started here and stopped at the end) and once with none. A pupil
# loaded into the program (tools/answer_pupil.cpp) answers rounds of 100 problems right,
# alternating the horizontal and the vertical window, typing through XTest, and times each
# answer from the Return key's press to the drill window's next paint (X Damage). Prints
# the count, median, p95 and max per layout and per sound server, the streams the sound
# server saw, and the time from the click on "Begin" to the drill window's map.
# Runs inside the private network namespace.
#
#   tools/answer-bench.sh [ROUNDS]     (default 6: 3 rounds of each layout per setting;
#                                       the build in build/ or $TOVANU_BUILD_DIR)
#
# Needs: xvfb, pulseaudio, pactl and the XTest and Damage headers
# (TOVANU_WITH_SOUND_BENCH=1 scripts/install-deps.sh), and the targets tovanu, answer_pupil.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_BUILD_DIR:-$root/build}
rounds=${1:-6}

if [ "${TOVANU_BENCH_INSIDE:-0}" != 1 ]; then
  cmake --build "$build" --target tovanu answer_pupil >/dev/null
  TOVANU_BENCH_INSIDE=1 exec "$root/scripts/in-private-network.sh" "$0" "$@"
fi
for tool in Xvfb pulseaudio pactl; do
  command -v "$tool" >/dev/null || { echo "answer-bench: $tool is missing (TOVANU_WITH_SOUND_BENCH=1 scripts/install-deps.sh)" >&2; exit 2; }
done
pupil="$build/tools/libanswer_pupil.so"
[ -f "$pupil" ] || { echo "answer-bench: $pupil was not built (XTest or Damage headers missing?)" >&2; exit 2; }

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_LOGGING_RULES='qt.multimedia*=false'
work=$(mktemp -d)
# Nothing of the user's: no configuration, no sound server but ours, never one spawned.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'autospawn = no\n' >"$work/client.conf"
export PULSE_CLIENTCONFIG=$work/client.conf

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The display: a fresh Xvfb that tells us its number once it takes connections.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

# The sound server: one null sink, reached through a socket in our runtime folder only.
socket=$work/pulse-native
cat >"$work/pulse.pa" <<EOF
load-module module-null-sink sink_name=bench
set-default-sink bench
load-module module-native-protocol-unix auth-anonymous=1 socket=$socket
EOF
pulseaudio -n -F "$work/pulse.pa" --daemonize=no --system=false --exit-idle-time=-1 \
  --use-pid-file=no --realtime=no --high-priority=no --log-target=file:"$work/pulse.log" 2>>"$work/pulse.log" &
pids+=($!)
for _ in $(seq 100); do pactl -s "unix:$socket" info >/dev/null 2>&1 && break; sleep 0.05; done
pactl -s "unix:$socket" info >/dev/null || { echo "answer-bench: the sound server did not start:" >&2; cat "$work/pulse.log" >&2; exit 1; }

# One run of the program: $1 names it, $2 is the sound server it is given.
run() {
  TOVANU_PUPIL_ROUNDS=$rounds TOVANU_PUPIL_OUT="$work/$1" PULSE_SERVER=$2 LD_PRELOAD="$pupil" \
    timeout $((60 + rounds * 60)) "$build/Tovanu/bin/tovanu" >"$work/$1.log" 2>&1 || {
    echo "answer-bench: the run $1 failed:" >&2; cat "$work/$1.log" >&2; exit 1; }
}

# The streams the sound server sets up while the program runs with it.
pactl -s "unix:$socket" subscribe >"$work/events" 2>/dev/null &
pids+=($!)
run sound "unix:$socket"
run silent "unix:$work/no-server"
streams=$(grep -c "'new' on sink-input" "$work/events" || true)

stats() {  # label file key
  awk -v key="$3" '$1 == key {print $2}' "$2" | sort -n | awk -v label="$1" '
    {v[NR] = $1}
    END {
      if (NR == 0) exit
      p95 = int(NR * 0.95 + 0.999999); if (p95 < 1) p95 = 1
      printf "  %-38s %5d %9.2f %9.2f %9.2f\n", label, NR, (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[p95], v[NR]
    }'
}
echo "Return press to the drill window's next paint, answers typed right; $rounds rounds of 100"
echo "problems per setting, alternating the layouts (Xvfb, $(nproc) cores). Times in ms."
printf "  %-38s %5s %9s %9s %9s\n" "" count median p95 max
for setting in sound silent; do
  name="with the sound server"
  [ "$setting" = silent ] && name="without a sound server"
  stats "horizontal, $name" "$work/$setting" horizontal
  stats "vertical, $name" "$work/$setting" vertical
done
echo "Streams the sound server saw while the program ran with it: $streams"
echo "Click on \"Begin\" to the drill window's map (ms):"
for setting in sound silent; do
  name="with the sound server"
  [ "$setting" = silent ] && name="without a sound server"
  stats "first round, $name" "$work/$setting" begin-first
  stats "later rounds, $name" "$work/$setting" begin
done
