// What a playthrough on the headless runner left in its folder (see
// tests/field/CMakeLists.txt): its frames, its saves and "Map.Inf". Tests
// that read them skip unless OST_PLAYTHROUGH_DIR names the folder.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "field/save/save_game.h"
#include "platform/bitmap.h"
#include "platform/files.h"

namespace ost::test {

struct RunFrame {
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB
  uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(w) + size_t(x)]; }
};

inline std::filesystem::path PlaythroughDir() {
  const char* dir = std::getenv("OST_PLAYTHROUGH_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

inline std::optional<RunFrame> ReadRunFrame(const std::string& name) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile((PlaythroughDir() / name).string(), &bytes)) return std::nullopt;
  std::optional<plat::Bitmap> bmp = plat::DecodeBmp(bytes.data(), bytes.size());
  if (!bmp || bmp->width != 640 || bmp->height != 480) return std::nullopt;
  return RunFrame{bmp->width, bmp->height, bmp->rgb};
}

inline std::vector<uint8_t> ReadRunFile(const std::string& name) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(plat::ReadWholeFile((PlaythroughDir() / name).string(), &bytes)) << name;
  return bytes;
}

// A save the run left, read and checked as the game reads it.
inline TSaveData ReadRunSave(const std::string& name) {
  const std::vector<uint8_t> b = ReadRunFile(name);
  TSaveData d;
  EXPECT_EQ(DeserializeSave(b.data(), b.size(), &d), "") << name;
  return d;
}

inline bool SavedFlag(const TSaveData& d, int n) { return (d.Flags[size_t(n / 8)] >> (n % 8)) & 1; }

// Mean of red + green + blue over the rectangle [x0, x1) x [y0, y1).
inline double MeanLevel(const RunFrame& f, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = f.At(x, y);
      sum += (c >> 16 & 255) + (c >> 8 & 255) + (c & 255);
    }
  return sum / double((x1 - x0) * (y1 - y0));
}

// Share of the rectangle's pixels in the talk window's deep blue.
inline double TalkBlueShare(const RunFrame& f, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = f.At(x, y);
      const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
      n += b > r + 20 && b > g + 10 && r < 60;
    }
  return double(n) / double((x1 - x0) * (y1 - y0));
}

// Share of pixels that differ between two frames of the same size.
inline double DifferingShare(const RunFrame& a, const RunFrame& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) n += a.rgb[i] != b.rgb[i];
  return double(n) / double(a.rgb.size());
}

// Pixels of the rectangle within tol of the colour rgb (0x00RRGGBB) in each channel.
inline int PixelsNear(const RunFrame& f, int x0, int y0, int x1, int y1, uint32_t rgb, int tol) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = f.At(x, y);
      bool near = true;
      for (int shift : {16, 8, 0}) near &= std::abs(int(c >> shift & 255) - int(rgb >> shift & 255)) <= tol;
      n += near;
    }
  return n;
}

// Largest difference of a colour channel between two frames of the same
// size: a picture shown whole differs from its file by the rounding of the
// screen's 16-bit colours, 8 at most.
inline int LargestChannelDifference(const RunFrame& a, const RunFrame& b) {
  int most = 0;
  for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
    for (int shift : {0, 8, 16})
      most = std::max(most, std::abs(int(a.rgb[i] >> shift & 255) - int(b.rgb[i] >> shift & 255)));
  return most;
}

// Distinct colours in a rectangle: a person stands there when there are many.
inline size_t Colours(const RunFrame& f, int x0, int y0, int x1, int y1) {
  std::vector<uint32_t> seen;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = f.At(x, y);
      bool known = false;
      for (uint32_t s : seen) known |= s == c;
      if (!known) seen.push_back(c);
    }
  return seen.size();
}

}  // namespace ost::test
