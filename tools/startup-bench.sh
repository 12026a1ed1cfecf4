#!/usr/bin/env bash
# Start-up benchmark: how long Tovanu takes from its start until its first window is on
# screen, and how much memory it has used by then, beside a bare Qt 6 window program
# (tools/bare_window.cpp), empty and showing one line of text. The window with text is the
# floor: a program that shows text cannot skip what text costs at start (the font
# configuration and database). Runs under a virtual display (Xvfb) inside the private
# network namespace, taking the programs in turn, and prints the medians and their ratios.
# The goal is at most 1.15 x the floor in both. "On screen" is the map of the window on the X display
# (tools/startup_probe.cpp); the programs are not changed for it.
#
#   tools/startup-bench.sh [RUNS]        (default 15; the build in build/ or $TOVANU_BUILD_DIR)
#
# Needs: xvfb (scripts/install-deps.sh) and the targets tovanu, bare_window, startup_probe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_BUILD_DIR:-$root/build}
runs=${1:-15}

if [ "${TOVANU_BENCH_INSIDE:-0}" != 1 ]; then
  cmake --build "$build" --target tovanu bare_window startup_probe >/dev/null
  TOVANU_BENCH_INSIDE=1 exec "$root/scripts/in-private-network.sh" "$0" "$@"
fi

export QT_LOGGING_RULES='qt.multimedia*=false'
. "$root/tools/session.sh"
session_begin
session_display

probe="$build/tools/startup_probe"
bare=("$probe" "Bare Qt window" 500 "$build/tools/bare_window")
text=("$probe" "Bare Qt window" 500 "$build/tools/bare_window" --text)
tovanu=("$probe" "Tovanu - Drill Parameters Selection" 500 "$build/Tovanu/bin/tovanu")

# One run of each first, unmeasured, so all start with warm caches (files, fonts).
"${bare[@]}" >/dev/null
"${text[@]}" >/dev/null
"${tovanu[@]}" >/dev/null
for _ in $(seq "$runs"); do
  "${bare[@]}" >>"$work/bare"
  "${text[@]}" >>"$work/text"
  "${tovanu[@]}" >>"$work/tovanu"
done

median() {  # column file
  cut -d' ' -f"$1" "$2" | sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
echo "Start-up until the first window is mapped; medians of $runs runs each (Xvfb, $(nproc) cores)."
echo "Peak memory is VmHWM half a second after the map."
awk -v bm="$(median 1 "$work/bare")" -v bk="$(median 2 "$work/bare")" \
    -v xm="$(median 1 "$work/text")" -v xk="$(median 2 "$work/text")" \
    -v tm="$(median 1 "$work/tovanu")" -v tk="$(median 2 "$work/tovanu")" 'BEGIN {
  printf "  %-26s %10s %15s\n", "", "time (ms)", "peak RSS (MB)"
  printf "  %-26s %10.1f %15.1f\n", "bare window, empty", bm, bk / 1024
  printf "  %-26s %10.1f %15.1f\n", "bare window, text (floor)", xm, xk / 1024
  printf "  %-26s %10.1f %15.1f\n", "Tovanu", tm, tk / 1024
  printf "  %-26s %10.2f %15.2f   (goal: at most 1.15 in both)\n", "Tovanu / floor", tm / xm, tk / xk
  printf "  %-26s %10.2f %15.2f\n", "Tovanu / empty window", tm / bm, tk / bk
}'
