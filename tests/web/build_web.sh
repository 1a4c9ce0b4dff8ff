#!/bin/sh
# Builds the web preset into BUILD_DIR, packaging the assets (and using the particle-list cooker) of
# the native build NATIVE_DIR.   tests/web/build_web.sh NATIVE_DIR BUILD_DIR
set -e
cd "$(dirname "$0")/../.."
# emscripten's JavaScript optimiser finds Debian's acorn there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --preset web -B "$2" -DVELMORA_NATIVE_BUILD_DIR="$1" > "$2.configure.log" 2>&1 || { cat "$2.configure.log"; exit 1; }
cmake --build "$2" -j "${VELMORA_WEB_JOBS:-$(nproc)}"
