#!/usr/bin/env bash
# Configures the project into a build tree of its own, cleans it, builds one small library
# and cleans it again. "clean" removes every output, and a build folder whose name clashes
# with one of the generator's own targets (Ninja has "help", "all", "clean") makes it fail.
# Usage: clean_build_tree.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
tree=$2/tree
rm -rf "$tree"
trap 'rm -rf "$tree"' EXIT

cmake -S "$source_dir" -B "$tree" -G Ninja -DTOVANU_TESTS=OFF >/dev/null
cmake --build "$tree" --target clean

# The help window's library is small, and its objects lie in the help window's folder.
cmake --build "$tree" --target tovanu_help -j2 >/dev/null
ls "$tree"/help-window/CMakeFiles/tovanu_help.dir/*.o >/dev/null
cmake --build "$tree" --target clean
if ls "$tree"/help-window/CMakeFiles/tovanu_help.dir/*.o >/dev/null 2>&1; then
  echo "clean left the help window's objects behind" >&2
  exit 1
fi
echo "both cleans passed"
