#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang into build-fuzz/ (or $TOVANU_FUZZ_BUILD_DIR)
# and runs each one briefly on its committed seed corpus, inside the private network
# namespace. A finding fails the script and leaves the input in build-fuzz/findings/.
#   TOVANU_FUZZ_SECONDS  time per target (default 20)
#   TOVANU_FUZZ_RUNS     inputs per target at most (default 5000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${TOVANU_FUZZ_SECONDS:-20}
runs=${TOVANU_FUZZ_RUNS:-5000000}

TOVANU_WITH_CLANG=1 "$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVANU_FUZZ=ON -DTOVANU_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tovanu_fuzzers

# New inputs go to a scratch folder, so the committed seeds stay as they are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/findings"
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  mkdir -p "$work/$name"
  if "$root/scripts/in-private-network.sh" "$build/fuzz/${name}_fuzz" \
      -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$name-" "$work/$name" "$seeds" >"$work/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -m1 '^stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}') inputs, no finding"
  else
    echo "fuzz $name: FINDING (input kept in $build/findings/)"
    grep -E 'RULE BROKEN|ERROR|SUMMARY|text \(' "$work/$name.log" | head -20
    status=1
  fi
done
exit $status
