#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo back end, starts
# the demo back end on 127.0.0.1 and the program pointed at it.
# Extra arguments go to the demo back end (e.g. --announce-update).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRIX_BUILD_TESTS=OFF
cmake --build build -j "$jobs" --target zentrix3 zentrix3-demo-server

port=${ZENTRIX3_DEMO_PORT:-18480}
./build/tests/demo_server/zentrix3-demo-server --port "$port" "$@" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5

export ZENTRIX3_SERVER_URL="http://127.0.0.1:$port"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No graphical session found: running the program under Xvfb (nothing will be visible)." >&2
  xvfb-run -a ./build/src/host/zentrix3
else
  ./build/src/host/zentrix3
fi
