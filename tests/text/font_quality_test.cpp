// Font quality: every KS X 1001 syllable composed from our jamo glyphs,
// through the renderer, against the source font's own precomposed glyph.
// Needs the source fonts (xfonts-baekmuk); skips when they are absent.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "font_sources.h"
#include "hangul_source.h"
#include "pcf_font.h"
#include "recorder.h"
#include "text/hangul.h"

namespace ost {
namespace {

struct Quality {
  double mean_iou = 0;
  double share_below_06 = 0;
};

Quality Measure(const std::string& path, uint8_t font) {
  fontgen::PcfFont source;
  std::string error;
  EXPECT_TRUE(fontgen::LoadPcf(path, source, error)) << error;
  THangul* h = THangul::Create(test::RecordPixel);
  h->SelectFont(font);
  std::vector<fontgen::Bitmap16> cells;  // the source's syllables, placed as fontgen placed them
  fontgen::Placement place;
  EXPECT_TRUE(fontgen::LoadHangulCells(source, cells, place, error)) << error;
  double sum = 0;
  int low = 0, count = 0;
  for (int lead = 0xB0; lead <= 0xC8; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      test::Plots().clear();
      h->TextOut(0, 0, std::string{char(lead), char(trail)}, 0xFFFFFF, 0);
      const auto ours = test::MaskAt(test::Plots(), 0, 0);
      const fontgen::Bitmap16& cell = cells[size_t((lead - 0xB0) * 94 + trail - 0xA1)];
      int inter = 0, uni = 0;
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
          const bool a = ours[r] & (0x8000 >> c), b = cell[r] & (0x8000 >> c);
          inter += a && b;
          uni += a || b;
        }
      const double iou = uni ? double(inter) / uni : 1.0;
      sum += iou;
      low += iou < 0.6;
      ++count;
    }
  h->Release();
  return {sum / count, double(low) / count};
}

// Mean IoU at least 0.92 and fewer than 2% of the syllables below 0.6, for
// each Hangul font against the source that tools/fontgen built it from.
TEST(FontQuality, ComposedSyllablesMatchTheSourceFonts) {
  struct Case {
    const char* file;
    uint8_t font;
  } cases[] = {{fontgen::kHangulSources[0], 0}, {fontgen::kHangulSources[1], 1}};
  for (const auto& c : cases) {
    if (!std::filesystem::exists(c.file)) GTEST_SKIP() << c.file << " is absent (xfonts-baekmuk)";
    const Quality q = Measure(c.file, c.font);
    std::printf("font %d against %s: mean IoU %.4f, %.2f%% of syllables below 0.6\n", c.font,
                c.file, q.mean_iou, 100 * q.share_below_06);
    RecordProperty(std::string("font") + char('0' + c.font) + "_mean_iou", std::to_string(q.mean_iou));
    EXPECT_GE(q.mean_iou, 0.92);
    EXPECT_LT(q.share_below_06, 0.02);
  }
}

}  // namespace
}  // namespace ost
