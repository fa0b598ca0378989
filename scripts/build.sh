#!/usr/bin/env bash
# Configures and builds everything: the four bundles, the four hosts, kelvara-host and the tests.
# BUILD_DIR (default build) and KV_SANITIZE=1 (ASan+UBSan, in build-asan) may be set.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
opts=(-G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo})
dir=${BUILD_DIR:-$here/build}
if [ "${KV_SANITIZE:-0}" = 1 ]; then
  dir=${BUILD_DIR:-$here/build-asan}
  opts+=(-DKV_SANITIZE=ON -DKV_BENCH=OFF)
fi
# Warnings fail the plain CI build; the sanitizer build leaves them alone, since GCC's
# -Wmaybe-uninitialized gives false alarms on instrumented code.
werror=OFF
[ "${CI:-}" = true ] && [ "${KV_SANITIZE:-0}" != 1 ] && werror=ON
opts+=(-DKV_WERROR=$werror)
cmake -S "$here" -B "$dir" "${opts[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
