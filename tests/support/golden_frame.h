// The pictures behind a golden checksum. A test that compares a drawn frame
// with a checksum in tests/*/golden hands the frame here with the outcome:
// a frame that matches is kept in the build tree (golden_seen/) as the
// picture of its checksum; one that does not is written beside the golden
// file as <golden>.<name>.drawn.bmp, with <golden>.<name>.diff.bmp showing
// where it differs from the last matching picture this build tree has seen.
// The returned text names them, for the failure's message.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/surface.h"

namespace ost::test {

inline plat::Bitmap GoldenBitmap(const std::vector<uint16_t>& pixels, int w, int h, plat::PixelLayout layout) {
  plat::Bitmap bmp;
  bmp.width = w;
  bmp.height = h;
  bmp.rgb.resize(size_t(w) * size_t(h));
  for (size_t i = 0; i < bmp.rgb.size() && i < pixels.size(); ++i) bmp.rgb[i] = plat::UnpackPixel(pixels[i], layout);
  return bmp;
}

inline bool WriteGoldenBmp(const std::filesystem::path& path, const plat::Bitmap& bmp) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::vector<uint8_t> bytes = plat::EncodeBmp24(bmp);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

// golden: the golden file; name: the frame within it (one file may hold
// several); matched: whether the frame's checksum was the golden one;
// golden_picture: the golden file's own picture, when it is one.
// Returns "" for a match, else the text for the failure.
inline std::string GoldenFrame(const std::filesystem::path& golden, const std::string& name,
                               const std::vector<uint16_t>& pixels, int w, int h, bool matched,
                               plat::PixelLayout layout = plat::PixelLayout::Rgb565,
                               const plat::Bitmap* golden_picture = nullptr) {
  namespace fs = std::filesystem;
  std::string safe = name;
  for (char& c : safe)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
  const std::string stem = golden.stem().string() + "." + safe;
  const fs::path seen = fs::path(OST_BINARY_DIR) / "golden_seen" / golden.parent_path().parent_path().filename() /
                        (stem + ".bmp");
  const plat::Bitmap drawn = GoldenBitmap(pixels, w, h, layout);
  if (matched) {
    WriteGoldenBmp(seen, drawn);
    return "";
  }
  const fs::path drawn_path = golden.parent_path() / (stem + ".drawn.bmp");
  const fs::path diff_path = golden.parent_path() / (stem + ".diff.bmp");
  std::ostringstream msg;
  msg << "\n  the frame '" << name << "' differs from its golden checksum in " << golden.string() << ";";
  if (WriteGoldenBmp(drawn_path, drawn)) msg << "\n  drawn now: " << drawn_path.string();
  std::vector<uint8_t> bytes;
  std::optional<plat::Bitmap> before;
  if (golden_picture)
    before = *golden_picture;
  else if (plat::ReadWholeFile(seen.string(), &bytes))
    before = plat::DecodeBmp(bytes.data(), bytes.size());
  const std::string before_name = golden_picture ? golden.string() : seen.string();
  if (before && before->width == w && before->height == h) {
    // The pixels that changed in magenta, the others dimmed to a quarter.
    plat::Bitmap diff = drawn;
    size_t changed = 0;
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        if (before->rgb[i] != drawn.rgb[i]) {
          diff.rgb[i] = 0xFF00FF;
          ++changed;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        } else {
          diff.rgb[i] = (drawn.rgb[i] >> 2) & 0x3F3F3F;
        }
      }
    if (WriteGoldenBmp(diff_path, diff))
      msg << "\n  the difference from " << (golden_picture ? "the golden picture" : "the last matching picture")
          << " (" << before_name << "): " << diff_path.string()
          << " (" << changed << " pixels in x " << left << ".." << right << ", y " << top << ".." << bottom
          << ", in magenta)";
  } else {
    msg << "\n  no matching picture of this frame has been seen in this build tree (" << seen.string()
        << "), so there is no difference picture; run the test on the commit before the change to get one";
  }
  msg << "\n  Look at them before you update the golden file (OST_UPDATE_GOLDEN=1): update it only for a"
         " change of the picture that is meant.";
  return msg.str();
}

}  // namespace ost::test
