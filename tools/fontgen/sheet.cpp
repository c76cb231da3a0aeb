/*
 * Draws 16 x 16 glyph bitmaps onto an in-memory RGB image and writes it out as a BMP. Both sheet
 * writers lay cells out in unscaled pixels, and the image enlarges each one to a 4 x 4 block as it
 * is drawn. The jamo sheet goes through the glyph table set by set, while the syllable sheet
 * composes each pick and compares it with its target. The picks are indices into the same syllable
 * list, usually chosen beforehand by ranking faults and overlap.
 */
#include "sheet.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "glyph_faults.h"

namespace fontgen {

namespace {

constexpr int kScale = 4, kCell = 16, kGap = 3;

struct Rgb {
  uint8_t r, g, b;
};

class Image {
 public:
  Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Rgb{255, 255, 255}) {}

  // A 16 x 16 cell at cell origin (x, y) in unscaled pixels.
  void Put(int x, int y, Rgb c) {
    // Unscaled pixel (3, 2) fills columns 12..15 and rows 8..11; parts off the image are clipped.
    for (int dy = 0; dy < kScale; ++dy)
      for (int dx = 0; dx < kScale; ++dx) {
        const int px = x * kScale + dx, py = y * kScale + dy;
        if (px >= 0 && px < w_ && py >= 0 && py < h_) px_[static_cast<size_t>(py * w_ + px)] = c;
      }
  }

  void Frame(int x, int y, Rgb c) {
    // Running from -1 to kCell puts the frame just outside the cell, corners included, so it
    // covers no glyph pixels.
    for (int i = -1; i <= kCell; ++i) {
      Put(x + i, y - 1, c), Put(x + i, y + kCell, c);
      Put(x - 1, y + i, c), Put(x + kCell, y + i, c);
    }
  }

  void Glyph(int x, int y, const Bitmap16& b, Rgb ink, Rgb paper) {
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) Put(x + c, y + r, (b[r] & (0x8000 >> c)) ? ink : paper);
  }

  bool Save(const std::string& path) const {
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
    const int stride = (w_ * 3 + 3) & ~3;
    const uint32_t size = static_cast<uint32_t>(54 + stride * h_);
    std::vector<uint8_t> out(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    out[0] = 'B', out[1] = 'M';
    // Pixel data starts at 54: a 14-byte file header plus a 40-byte info header. Fields not set
    // here stay zero.
    put32(2, size), put32(10, 54), put32(14, 40);
    put32(18, static_cast<uint32_t>(w_)), put32(22, static_cast<uint32_t>(h_));
    out[26] = 1, out[28] = 24;
    put32(34, static_cast<uint32_t>(stride * h_));
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const Rgb& c = px_[static_cast<size_t>(y * w_ + x)];
        // A positive height means rows are stored bottom up, so row 0 goes last; each pixel is
        // blue, green, red.
        const size_t at = 54 + static_cast<size_t>((h_ - 1 - y) * stride + x * 3);
        out[at] = c.b, out[at + 1] = c.g, out[at + 2] = c.r;
      }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return f.good();
  }

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

constexpr Rgb kInk{0, 0, 0}, kPaper{255, 255, 255}, kUnused{200, 200, 200}, kFrame{230, 230, 255};

}  // namespace

bool WriteJamoSheet(const std::string& path, const std::vector<Bitmap16>& glyphs,
                    const std::vector<Syllable>& syllables) {
  std::vector<bool> used(glyphs.size(), false);
  for (const auto& s : syllables)
    for (int g : {s.Glyphs.Initial, s.Glyphs.Vowel, s.Glyphs.Final})
      if (g > 0 && static_cast<size_t>(g) < used.size()) used[static_cast<size_t>(g)] = true;
  const int pitch = kCell + kGap;
  // 27 columns fit the widest part, and 16 rows are the 8 + 4 + 4 sets.
  Image img((kGap + 27 * pitch) * kScale, (kGap + 16 * pitch) * kScale);
  struct Part {
    int first, per_set, sets;
  } parts[3] = {{1, 19, 8}, {1 + ost::kInitialGlyphs, 21, 4},
                {1 + ost::kInitialGlyphs + ost::kVowelGlyphs, 27, 4}};
  int row = 0;
  for (const auto& p : parts)
    for (int s = 0; s < p.sets; ++s, ++row)
      for (int j = 0; j < p.per_set; ++j) {
        // Glyphs run set by set: initial 2 of set 3 is 1 + 19 * 3 + 2 = 60. The caller must pass a
        // table that covers all three parts.
        const size_t g = static_cast<size_t>(p.first + p.per_set * s + j);
        const int x = kGap + j * pitch, y = kGap + row * pitch;
        img.Frame(x, y, kFrame);
        img.Glyph(x, y, glyphs[g], kInk, used[g] ? kPaper : kUnused);
      }
  return img.Save(path);
}

bool WriteSyllableSheet(const std::string& path, const std::vector<Bitmap16>& glyphs,
                        const std::vector<Syllable>& syllables, const std::vector<size_t>& picks) {
  constexpr int kPerRow = 6;
  const int entry = 3 * (kCell + 1) + 2 * kGap;
  // Rounds up, so 7 picks take 2 rows.
  const int rows = static_cast<int>((picks.size() + kPerRow - 1) / kPerRow);
  Image img((kGap + kPerRow * entry) * kScale, (kGap + rows * (kCell + kGap)) * kScale);
  for (size_t i = 0; i < picks.size(); ++i) {
    const Syllable& s = syllables[picks[i]];
    const Bitmap16 ours = Compose(glyphs, s.Glyphs);
    const int x = kGap + static_cast<int>(i % kPerRow) * entry;
    const int y = kGap + static_cast<int>(i / kPerRow) * (kCell + kGap);
    img.Glyph(x, y, ours, kInk, kPaper);
    img.Glyph(x + kCell + 1, y, s.Target, kInk, kPaper);
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) {
        const bool a = ours[r] & (0x8000 >> c), b = s.Target[r] & (0x8000 >> c);
        const Rgb col = a && b ? kInk : a ? Rgb{230, 0, 0} : b ? Rgb{0, 90, 255} : kPaper;
        img.Put(x + 2 * (kCell + 1) + c, y + r, col);
      }
    // Cells are 17 pixels apart, so neighbouring frames share the single column between them.
    for (int k = 0; k < 3; ++k) img.Frame(x + k * (kCell + 1), y, kFrame);
  }
  return img.Save(path);
}

std::vector<size_t> PickSyllables(const std::vector<Bitmap16>& glyphs,
                                  const std::vector<Syllable>& syllables,
                                  const std::vector<size_t>& fixed, size_t worst) {
  std::vector<size_t> picks;
  // Out-of-range indices are dropped here because WriteSyllableSheet uses its picks unchecked.
  for (size_t k : fixed)
    if (k < syllables.size()) picks.push_back(k);
  // Worst first: a final beside the vowel, then the most pixels that run
  // jamo together or stand alone, then the lowest overlap with the source.
  std::vector<std::pair<double, size_t>> by_fault;
  for (size_t k = 0; k < syllables.size(); ++k) {
    const auto f = FaultsOf(glyphs, syllables[k].Glyphs, syllables[k].Target);
    const double iou = Iou(Compose(glyphs, syllables[k].Glyphs), syllables[k].Target);
    // Faults are negated so that an ascending sort puts the worst first. One FinalAbove, 3 merges,
    // 2 specks and an IoU of 0.8 score -1004.2. Equal scores fall back to the lower index.
    by_fault.push_back({-(f.FinalAbove * 1000.0 + f.Merges + f.Specks) + iou, k});
  }
  std::sort(by_fault.begin(), by_fault.end());
  // A fixed pick that is also among the worst appears twice.
  for (size_t k = 0; k < std::min(worst, by_fault.size()); ++k) picks.push_back(by_fault[k].second);
  return picks;
}

}  // namespace fontgen
