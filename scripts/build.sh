#!/usr/bin/env bash
# Configures and builds Tovanu into build/ (or $TOVANU_BUILD_DIR). Extra arguments go to cmake.
# $TOVANU_BUILD_TARGETS, when set, names the targets to build (blank-separated); otherwise
# everything is built: the program, the test suite and the tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVANU_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${TOVANU_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
targets=()
if [ -n "${TOVANU_BUILD_TARGETS:-}" ]; then
  read -r -a names <<<"$TOVANU_BUILD_TARGETS"
  targets=(--target "${names[@]}")
fi
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
