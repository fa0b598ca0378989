#!/usr/bin/env bash
# Builds everything and runs the tests; KV_SANITIZE=1 runs them again under ASan+UBSan.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
KV_SANITIZE=0 bash "$here/scripts/build.sh"
ctest --test-dir "${BUILD_DIR:-$here/build}" -j 4 --output-on-failure
if [ "${KV_SANITIZE:-0}" = 1 ]; then
  KV_SANITIZE=1 bash "$here/scripts/build.sh"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$here/build-asan" -j 4 --output-on-failure
fi
# KV_FUZZ_SECONDS=N also gives each preset fuzzer a short run (scripts/fuzz.sh SECONDS runs them alone).
if [ -n "${KV_FUZZ_SECONDS:-}" ]; then
  bash "$here/scripts/fuzz.sh" "$KV_FUZZ_SECONDS"
fi
