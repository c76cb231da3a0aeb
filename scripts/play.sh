#!/usr/bin/env bash
# Builds the game (Release), generates the sample world into build/world and
# starts the game there. Extra arguments are passed to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
ost_install_packages "${OST_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOST_TESTS=OFF -DOST_BENCH=OFF >/dev/null
ninja -C "$root/build" ostrevane world
cd "$root/build/world"
exec ./ostrevane "$@"
