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

# The Release build that scripts/play.sh makes, everything in it, with the
# project's warnings as errors.
release="$root/build-release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOST_WERROR=ON >/dev/null
ninja -C "$release" -j "$jobs"
echo "release build: no warning"

# ctest runs every test in a process of its own; each test program of the
# Release build also runs once whole with its tests shuffled (side by side),
# so that a test relying on what another left behind is seen.
# OST_SHUFFLE_SEED repeats a run's order.
seed="${OST_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}"
echo "Shuffled test programs, seed $seed (OST_SHUFFLE_SEED=$seed repeats the order)"
shuffled="$(mktemp -d)"
while IFS= read -r prog; do
  name="$(basename "$prog")"
  # The suites that read what a headless run leaves run only under ctest.
  filter=()
  if [ -s "$prog.filter" ]; then filter=("--gtest_filter=$(cat "$prog.filter")"); fi
  (cd "$(dirname "$prog")" && SDL_AUDIODRIVER=disk \
     "$prog" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 "${filter[@]}" \
     >"$shuffled/$name.log" 2>&1 || touch "$shuffled/$name.failed") &
done < <(find "$release/tests" -maxdepth 2 -type f -name 'test_*' -perm -u+x | sort)
wait
shuffle_failed=0
for failed in "$shuffled"/*.failed; do
  [ -e "$failed" ] || continue
  name="$(basename "$failed" .failed)"
  echo "$name fails shuffled (--gtest_shuffle --gtest_random_seed=$seed):"
  tail -60 "$shuffled/$name.log"
  shuffle_failed=1
done
rm -rf "$shuffled"
[ "$shuffle_failed" = 0 ] || exit 1

fuzz="$root/build-fuzz"
if command -v clang++ >/dev/null; then
  cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOST_FUZZ=ON -DOST_SDL=OFF \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  ninja -C "$fuzz" -j "$jobs"
  shopt -s nullglob
  # Each target starts from the sample world's files of its kind (and what
  # the tests above left behind: saves, battle grounds, runner scripts).
  world="$build/world"
  seeds() {
    case "$1" in
      battle_bank_fuzz) ls "$world"/*.dat | grep -v '/Tosk\.Dat$' ;;
      bmp_reader_fuzz) ls "$world"/*.BMP "$root"/tests/text/golden/*.bmp ;;  # the last a small one
      headless_script_fuzz) ls "$root"/tests/field/playthrough/*.txt "$root"/tests/shell/*.txt ;;
      image_bank_fuzz) ls "$world"/Tosk.Dat ;;
      map_inf_fuzz) find "$build/tests" -name Map.Inf ;;
      map_reader_fuzz) ls "$world"/*.ZMp ;;
      map_script_fuzz | script_fuzz | text_out_fuzz) ls "$world"/*.QV ;;
      midi_length_fuzz) ls "$world"/*.Mid ;;
      qv_decode_fuzz) ls "$world"/*.QVC ;;
      save_game_fuzz) find "$build/tests" -name 'Toskmar.sav*' ;;
      text_page_fuzz) ls "$world"/*.QV "$world"/*.QVC ;;
    esac 2>/dev/null
  }
  for f in "$fuzz"/fuzz/*_fuzz; do
    name="$(basename "$f")"
    corpus="$(mktemp -d)"
    mkdir "$corpus/in"
    n=0
    while IFS= read -r s; do
      if [ -f "$s" ]; then
        cp "$s" "$corpus/in/$n-$(basename "$s")"
        n=$((n + 1))
      fi
    done < <(seeds "$name")
    if [ "$name" = pcf_font_fuzz ] && [ -f /usr/share/fonts/X11/misc/8x16.pcf.gz ]; then
      zcat /usr/share/fonts/X11/misc/8x16.pcf.gz >"$corpus/in/8x16.pcf" && n=$((n + 1))
    fi
    echo "Fuzzing $name for 20 s from $n seed files"
    (cd "$corpus" && "$f" -max_total_time=20 -rss_limit_mb=2048 -print_final_stats=0 "$corpus/in" \
      >"$corpus/log" 2>&1) || { tail -40 "$corpus/log"; exit 1; }
    rm -rf "$corpus"
  done
  echo "fuzzers: no crash"
fi
