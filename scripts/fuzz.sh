#!/usr/bin/env bash
# Builds the preset store's fuzzers (libFuzzer, clang, ASan and UBSan) and runs each for a fixed
# time: scripts/fuzz.sh [SECONDS] (default 30). FUZZ_BUILD_DIR (default build-fuzz) may be set.
# The corpora grow in the build folder and are seeded from the shipped preset files; a crash
# leaves its input beside the logs and fails the script.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
dir=${FUZZ_BUILD_DIR:-$here/build-fuzz}
bash "$here/scripts/setup.sh"

# Clang links the sanitizer runtimes into executables only; the host and the bundle are shared
# objects, so every link takes the shared runtime.
libsan=-shared-libsan
CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_FUZZ=ON -DKV_SANITIZE=ON \
  -DKV_BENCH=OFF -DCMAKE_SHARED_LINKER_FLAGS=$libsan -DCMAKE_MODULE_LINKER_FLAGS=$libsan \
  -DCMAKE_EXE_LINKER_FLAGS=$libsan >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz_tagged_text fuzz_preset_file
# The shared ASan runtime must be the first library loaded.
runtime=$(clang++ -print-file-name=libclang_rt.asan-x86_64.so)

shipped="$here/resources/Kelvara2_Default_Settings_US"
# The fuzzers' preset folders, in memory when the system has it; gone when the script ends.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/kv-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
for target in fuzz_tagged_text fuzz_preset_file; do
  corpus="$dir/fuzz/corpus/$target"
  mkdir -p "$corpus"
  # Seeds: each shipped file (the first byte chooses what the fuzzer does with the rest).
  for f in "$shipped"/*.txt; do
    for choice in A B C D; do
      seed="$corpus/seed-$choice-$(basename "$f")"
      [ -e "$seed" ] || { printf '%s' "$choice"; cat "$f"; } >"$seed"
    done
  done
  log="$dir/fuzz/$target.log"
  echo "== $target: $seconds s"
  if (cd "$dir/fuzz" && KV_FUZZ_ROOT="$scratch" LD_PRELOAD="$runtime" \
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "./$target" -max_total_time="$seconds" -max_len=70000 -print_final_stats=1 "$corpus" >"$log" 2>&1); then
    grep -E "^Done [0-9]+ runs" "$log" | tail -1
  else
    echo "$target failed; see $log"
    tail -40 "$log"
    status=1
  fi
done
exit $status
