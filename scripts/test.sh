#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# the tests (benchmarks run once briefly), then builds the fuzz targets with
# clang and runs each one for a short while.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
ost_install_packages "${OST_BUILD_PACKAGES[@]}" "${OST_TEST_PACKAGES[@]}"
jobs="$(nproc)"

build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOST_SANITIZE=ON
ninja -C "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs"

fuzz="$root/build-fuzz"
if command -v clang++ >/dev/null; then
  cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOST_FUZZ=ON -DOST_SDL=OFF \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  ninja -C "$fuzz" -j "$jobs"
  shopt -s nullglob
  for f in "$fuzz"/fuzz/*_fuzz; do
    corpus="$(mktemp -d)"
    echo "Fuzzing $(basename "$f") for 20 s"
    (cd "$corpus" && "$f" -max_total_time=20 -rss_limit_mb=2048 -print_final_stats=0 "$corpus" \
      >"$corpus/log" 2>&1) || { tail -40 "$corpus/log"; exit 1; }
    rm -rf "$corpus"
  done
  echo "fuzzers: no crash"
fi
