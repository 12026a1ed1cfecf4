#!/usr/bin/env bash
# Key-file benchmark: does a huge PelvoroKeyFile hold the program up? Starts Tovanu from a
# copy of its bundle with a key file beside it, presses "Begin" (Return) the moment the
# set-up window is mapped (tools/begin_probe.cpp), and times the drill window's answer and
# the peak memory, over several runs of each key file:
#   normal       a key file as Pelvoro writes it (two short lines)
#   sparse-1GiB  1 GiB of nothing without a line end (a sparse file)
#   line-100MB   100 MB on one line, really on disk
# Prints the medians and the ratios to the normal key file. The goal: with the 1 GiB file,
# "Begin" answers as fast as with the normal one, and the peak memory stays within 1.10 x.
# Runs under a virtual display (Xvfb) inside the private network namespace: the link is
# active with the normal key file.
#
#   tools/keyfile-bench.sh [RUNS]        (default 7; the build in build/ or $TOVANU_BUILD_DIR)
#
# Needs: xvfb and the XTEST library (libxtst-dev) for the targets tovanu and begin_probe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_BUILD_DIR:-$root/build}
runs=${1:-7}

if [ "${TOVANU_BENCH_INSIDE:-0}" != 1 ]; then
  cmake --build "$build" --target tovanu tovanu_sound tovanu_print tovanu_udp begin_probe >/dev/null
  TOVANU_BENCH_INSIDE=1 exec "$root/scripts/in-private-network.sh" "$0" "$@"
fi

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_LOGGING_RULES='qt.multimedia*=false'
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

# One copy of the bundle per key file: the key file lies beside the Tovanu folder.
variants=(normal sparse-1GiB line-100MB)
for v in "${variants[@]}"; do
  mkdir -p "$work/$v"
  cp -r "$build/Tovanu" "$work/$v/Tovanu"
done
printf 'Pelvoro key\nKlasse 4b\n' >"$work/normal/PelvoroKeyFile"
truncate -s 1G "$work/sparse-1GiB/PelvoroKeyFile"
{ printf 'Pelvoro key\n'; head -c 100000000 /dev/zero | tr '\0' g; printf '\n'; } >"$work/line-100MB/PelvoroKeyFile"

# The program's own chatter (no sound device here) goes to a log, shown when a run fails.
run() {  # variant output
  "$build/tools/begin_probe" 500 "$work/$1/Tovanu/bin/tovanu" >>"$2" 2>>"$work/$1.log" \
    || { echo "keyfile-bench: the run with the $1 key file failed:" >&2; tail -5 "$work/$1.log" >&2; exit 1; }
}
# One unmeasured run of each first, so all start with warm caches.
for v in "${variants[@]}"; do run "$v" /dev/null; done
for _ in $(seq "$runs"); do
  for v in "${variants[@]}"; do run "$v" "$work/$v.out"; done
done

median() {  # column file
  cut -d' ' -f"$1" "$2" | sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
echo "Return (\"Begin\") pressed when the set-up window is mapped; medians of $runs runs each (Xvfb, $(nproc) cores)."
echo "Peak memory is VmHWM half a second after the drill window's map."
printf '  %-14s %18s %22s %15s %12s %12s\n' "key file" "start to map (ms)" "Begin to drill (ms)" "peak RSS (MB)" "Begin ratio" "peak ratio"
nb=$(median 2 "$work/normal.out"); nk=$(median 3 "$work/normal.out")
for v in "${variants[@]}"; do
  awk -v name="$v" -v m="$(median 1 "$work/$v.out")" -v b="$(median 2 "$work/$v.out")" -v k="$(median 3 "$work/$v.out")" \
      -v nb="$nb" -v nk="$nk" 'BEGIN {
    printf "  %-14s %18.1f %22.1f %15.1f %12.2f %12.2f\n", name, m, b, k / 1024, b / nb, k / nk
  }'
done
echo "  (goal for sparse-1GiB: Begin ratio about 1, peak ratio at most 1.10)"
