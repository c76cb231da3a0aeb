# Sourced by play.sh and test.sh: installs the Debian packages that are missing.
# Usage: ost_install_packages pkg...
ost_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

OST_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config zlib1g-dev libsdl2-dev libsdl2-mixer-dev
  timgm6mb-soundfont fluidsynth xfonts-baekmuk xfonts-base)
OST_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  tesseract-ocr tesseract-ocr-kor xvfb xdotool imagemagick)
