#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info). Options given here (-DKIV_PREVIEW=OFF,
# say) reach CMake on every run, not only the first; the cache keeps them for the runs after.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ ! -f build/CMakeCache.txt ]; then
  # The generator can be chosen only when the build folder is made.
  command -v ninja >/dev/null && configure+=(-G Ninja)
  # A compiler cache, where one is installed, makes rebuilds of other checkouts cheap.
  command -v ccache >/dev/null && configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build "${configure[@]}" "$@"
cmake --build build --parallel "$(nproc)"
