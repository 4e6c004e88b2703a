#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Line tables only (-g1): the sanitizers' reports keep their files and
# lines, with less to compile and link than full debug information; lld
# links in a third of the default linker's time.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DZENTRIX_LINKER=lld -DZENTRIX_SANITIZE=ON -DZENTRIX_WERROR=ON -DZENTRIX_BUILD_TESTS=ON
cmake --build build-test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
cd build-test
ctest --output-on-failure -j "$jobs" --timeout 300
