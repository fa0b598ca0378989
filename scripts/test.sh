#!/usr/bin/env bash
# Builds everything and runs the tests (also under ASan+UBSan in CI).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
ctest --test-dir "${BUILD_DIR:-$here/build}" -j 4 --output-on-failure
if [ "${CI:-}" = true ] || [ "${KV_SANITIZE:-0}" = 1 ]; then
  KV_SANITIZE=1 bash "$here/scripts/build.sh"
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$here/build-asan" -j 4 --output-on-failure
fi
