// Font quality: every KS X 1001 syllable composed from our jamo glyphs against
// the source face's own precomposed glyph. The overlap (IoU) is printed as a
// diagnostic of the fit; what is checked are the fit's legibility rules:
// finals below the vowel, few lone pixels the source lacks, and fewer
// syllables whose jamo run together where the source keeps them apart.
// Needs the source fonts (xfonts-baekmuk); skips when they are absent.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "font_sources.h"
#include "glyph_faults.h"
#include "hangul_source.h"
#include "recorder.h"
#include "text/fonts.h"
#include "text/hangul.h"
#include "text/ws2jh.h"

namespace ost {
namespace {

struct Quality {
  double mean_iou = 0;
  int merged = 0, specked = 0, final_above = 0;
};

Quality Measure(const std::string& path, uint8_t font) {
  Quality q;
  fontgen::PcfFont source;
  std::string error;
  EXPECT_TRUE(fontgen::LoadPcf(path, source, error)) << error;
  std::vector<fontgen::Bitmap16> cells;  // the source's syllables, placed as fontgen placed them
  fontgen::Placement place;
  EXPECT_TRUE(fontgen::LoadHangulCells(source, cells, place, error)) << error;
  if (cells.size() != fontgen::kKsSyllables) return q;
  const auto glyphs = fontgen::GlyphsOf(font ? kHangulFont1 : kHangulFont0);
  THangul* h = THangul::Create(test::RecordPixel);
  h->SelectFont(font);
  double sum = 0;
  for (int lead = 0xB0; lead <= 0xC8; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const fontgen::Bitmap16& cell = cells[size_t((lead - 0xB0) * 94 + trail - 0xA1)];
      test::Plots().clear();
      h->TextOut(0, 0, std::string{char(lead), char(trail)}, 0xFFFFFF, 0);
      const auto ours = test::MaskAt(test::Plots(), 0, 0);
      int inter = 0, uni = 0;
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
          const bool a = ours[r] & (0x8000 >> c), b = cell[r] & (0x8000 >> c);
          inter += a && b;
          uni += a || b;
        }
      sum += uni ? double(inter) / uni : 1.0;
      uint8_t jl = uint8_t(lead), jt = uint8_t(trail);
      WansungCharToJohab(jl, jt);
      const auto f = fontgen::FaultsOf(glyphs, JohabGlyphs(jl, jt), cell);
      q.merged += f.Merges > 0;
      q.specked += f.Specks > 0;
      q.final_above += f.FinalAbove;
    }
  h->Release();
  q.mean_iou = sum / double(fontgen::kKsSyllables);
  return q;
}

// Bounds per font. The counts of the plain fit at 16 pixels (before the
// legibility rules) were, for Gulim, 1112 syllables with jamo run together and
// 201 with lone pixels; for Batang 1777 and 121. Batang's fit does not split
// finals from vowels (that reads worse, see tools/fontgen/main.cpp), so its
// finals are not checked.
struct Bounds {
  int merged, specked;
  bool finals_below;
};
constexpr Bounds kBounds[2] = {{1000, 180, true}, {1800, 150, false}};

TEST(FontQuality, ComposedSyllablesKeepTheFitsLegibilityRules) {
  for (uint8_t font = 0; font <= 1; ++font) {
    const char* file = fontgen::kHangulSources[font];
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is absent (xfonts-baekmuk)";
    const Quality q = Measure(file, font);
    std::printf("font %d against %s: mean IoU %.4f; of %zu syllables %d with jamo run together, "
                "%d with lone pixels, %d with the final not below the vowel\n",
                font, file, q.mean_iou, fontgen::kKsSyllables, q.merged, q.specked, q.final_above);
    RecordProperty("font" + std::to_string(font) + "_mean_iou", std::to_string(q.mean_iou));
    const Bounds& b = kBounds[font];
    if (b.finals_below) {
      EXPECT_EQ(q.final_above, 0) << "font " << int(font);
    }
    EXPECT_LE(q.specked, b.specked) << "font " << int(font);
    EXPECT_LE(q.merged, b.merged) << "font " << int(font);
  }
}

}  // namespace
}  // namespace ost
