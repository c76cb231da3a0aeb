// THangul through a recording put-pixel: composition, the text walk, the
// outline (every pixel within two of a stroke) and the gradient.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "recorder.h"
#include "text/cp949.h"
#include "text/hangul.h"

namespace ost {
namespace {

using test::Plot;
using test::Plots;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Plots().clear();
    h = THangul::Create(test::RecordPixel);
    h->AsciiFont = fonts.ascii;
    h->HangulFont = fonts.hangul;
  }
  void TearDown() override { h->Release(); }

  struct Parts {
    int initial, vowel, final;
    bool operator==(const Parts&) const = default;
  };
  // Draws one code and reads its three glyph numbers back.
  Parts Compose(const std::string& text) {
    Plots().clear();
    h->TextOut(0, 0, text, 0xFFFFFF, 0);
    const auto m = test::MaskAt(Plots(), 0, 0);
    for (int r = 6; r < 16; ++r) EXPECT_EQ(m[r], 0) << "stray pixels in row " << r;
    return {m[0], m[2], m[4]};
  }

  test::SyntheticFonts fonts;
  THangul* h = nullptr;
};

TEST_F(RendererTest, CreateDefaults) {
  THangul* fresh = THangul::Create(test::RecordPixel);
  EXPECT_EQ(fresh->GradientMode, 0);
  EXPECT_EQ(fresh->WansungInput, 1);
  EXPECT_EQ(fresh->GradientR, 40);
  EXPECT_EQ(fresh->GradientG, 40);
  EXPECT_EQ(fresh->GradientB, 40);
  const uint8_t* font0 = fresh->HangulFont;
  fresh->SelectFont(1);
  const uint8_t* font1 = fresh->HangulFont;
  EXPECT_NE(font0, font1);
  fresh->SelectFont(2);
  EXPECT_EQ(fresh->HangulFont, font1);
  fresh->SelectFont(0);
  EXPECT_EQ(fresh->HangulFont, font0);
  fresh->Release();
}

TEST_F(RendererTest, OneSyllableForEachRowOfTheSetTables) {
  struct Case {
    const char* utf8;
    Parts parts;
  } cases[] = {
      {"가", {1, 153, 0}},          // initial set 0, vowel set 0
      {"고", {20, 161, 0}},         // initial set 1
      {"구", {39, 166, 0}},         // initial set 2
      {"과", {58, 162, 0}},         // initial set 3
      {"궈", {77, 167, 0}},         // initial set 4
      {"나", {3, 174, 0}},          // vowel set 1
      {"각", {96, 195, 237}},       // initial set 5, vowel set 2, final set 0
      {"곡", {115, 203, 318}},      // initial set 6, final set 3
      {"곽", {134, 204, 237}},      // initial set 7
      {"난", {98, 216, 240}},       // vowel set 3
      {"건", {96, 199, 267}},       // final set 1
      {"갠", {96, 196, 294}},       // final set 2
      {"힝", {19 * 5 + 19, 152 + 63 + 21, 236 + 27 + 21}},
      {"ㄱ", {1, 0, 0}},            // lone initial: set 0
      {"ㅏ", {0, 174, 0}},          // lone vowel
      {"ㄳ", {0, 0, 239}},          // lone final: set 0
      {"·", {0, 0, 0}},             // symbol: blank
      {"韓", {0, 0, 0}},            // Hanja: blank
  };
  for (const auto& c : cases) EXPECT_EQ(Compose(Cp949FromUtf8(c.utf8)), c.parts) << c.utf8;
  // Johab codes straight in: fill vowel with a final, fill initial with vowel
  // and final, all fills.
  h->WansungInput = 0;
  EXPECT_EQ(Compose("\x88\x42"), (Parts{96, 0, 237}));
  EXPECT_EQ(Compose("\x84\x62"), (Parts{0, 0, 0}));
  EXPECT_EQ(Compose("\x84\x41"), (Parts{0, 0, 0}));
}

TEST_F(RendererTest, FinalFieldsWithoutAJamoDrawTheOpenSyllable) {
  // A real initial and vowel with a final field of 0, 18, 30 or 31 (no
  // final jamo) draw as the syllable without a final, like the fill 1.
  struct Case {
    const char* johab;
    const char* utf8;  // the same syllable as the converter gives it
  } cases[] = {
      {"\x88\x60", "가"}, {"\x88\x72", "가"}, {"\x88\x7E", "가"}, {"\x88\x7F", "가"},
      {"\xB5\xB2", "오"}, {"\xD3\xA0", "히"}, {"\x9E\x9F", "루"},
  };
  for (const auto& c : cases) {
    h->WansungInput = 1;
    const Parts expected = Compose(Cp949FromUtf8(c.utf8));
    ASSERT_NE(expected.initial, 0) << c.utf8;
    ASSERT_EQ(expected.final, 0) << c.utf8;
    h->WansungInput = 0;
    EXPECT_EQ(Compose(c.johab), expected) << c.utf8;
  }
  EXPECT_EQ(Compose("\x88\x60"), (Parts{1, 153, 0}));
  // An initial or vowel that is no jamo keeps the cell blank, whatever the
  // final: unused initial codes 0 and 21, unused vowel codes 0 and 8, and a
  // fill beside an unused final.
  h->WansungInput = 0;
  for (const char* code : {"\x80\x60", "\xD4\x60", "\x88\x01", "\x88\x12", "\x89\x1E",
                           "\x89\x01", "\x88\x40", "\x84\x72", "\x84\x7F"})
    EXPECT_EQ(Compose(code), (Parts{0, 0, 0})) << std::hex
                                                << int(static_cast<uint8_t>(code[0])) << ' '
                                                << int(static_cast<uint8_t>(code[1]));
}

TEST_F(RendererTest, EveryCodeStaysInsideTheFont) {
  // Under the sanitizers: any lead and trail, converted or not, reads only
  // the font and plots only inside its 16 x 16 cell and the outline's two
  // pixels around it.
  for (int wansung = 0; wansung <= 1; ++wansung) {
    h->WansungInput = static_cast<uint8_t>(wansung);
    for (int lead = 0x80; lead <= 0xFF; ++lead)
      for (int trail = 0; trail <= 0xFF; ++trail) {
        Plots().clear();
        const char text[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
        h->TextOut(0, 0, std::string(text, 2), 1, 1);
        for (const auto& p : Plots()) ASSERT_TRUE(p.x >= -2 && p.x < 18 && p.y >= -2 && p.y < 18);
      }
  }
}

TEST_F(RendererTest, AdvancesInMixedText) {
  Plots().clear();
  h->TextOut(100, 50, Cp949FromUtf8("A가 B각"), 7, 0);
  // Cells: 'A' at 100, 가 at 108, ' ' at 124, 'B' at 132, 각 at 140.
  auto ascii_at = [&](int x) { return test::MaskAt(Plots(), x, 50)[0] >> 8; };
  EXPECT_EQ(ascii_at(100), 'A' - 31 + 1);
  EXPECT_EQ(test::MaskAt(Plots(), 108, 50)[0], 1);
  EXPECT_EQ(ascii_at(124), ' ' - 31 + 1);
  EXPECT_EQ(ascii_at(132), 'B' - 31 + 1);
  EXPECT_EQ(test::MaskAt(Plots(), 140, 50)[4], 237);
  for (const auto& p : Plots()) EXPECT_LT(p.x, 156);
}

TEST_F(RendererTest, ControlBytesAndLoneLead) {
  struct Case {
    std::string text;
    int glyph;  // glyph number of the 8 x 16 font, 0 = code 31
  } cases[] = {{"\x09", 0}, {std::string(1, '\0') + "A", -1}, {"\x7F", 1}, {"\x1F", 0},
               {"\x7E", 95}, {"\xB0", 1}, {"\xFF", 1}};
  for (const auto& c : cases) {
    Plots().clear();
    h->TextOut(0, 0, c.text, 7, 0);
    const auto m = test::MaskAt(Plots(), 0, 0);
    if (c.glyph < 0) {
      EXPECT_TRUE(Plots().empty()) << "a zero byte ends the text";
      continue;
    }
    EXPECT_EQ(m[0] >> 8, c.glyph + 1) << int(static_cast<uint8_t>(c.text[0]));
    EXPECT_EQ(m[0] & 0xFF, 0) << "the right half of an ASCII cell stays empty";
  }
}

TEST_F(RendererTest, OutlineIsEveryPixelWithinTwoOfAStroke) {
  // A vowel glyph with pixels at columns 0, 7, 8 and 15 of row 0 and row 8.
  uint8_t font[kHangulFontBytes] = {};
  uint8_t* vowel = font + (174 - 1) * kGlyphBytes;  // ㅏ of vowel set 1
  vowel[0] = vowel[16] = 0x81;
  vowel[1] = vowel[17] = 0x81;
  h->HangulFont = font;
  h->WansungInput = 0;
  Plots().clear();
  h->TextOut(10, 20, "\x84\x61", 0x00FF00, 1);  // lone ㅏ
  std::set<std::pair<int, int>> black, green;
  bool green_seen = false;
  for (const auto& p : Plots()) {
    ASSERT_TRUE(p.colour == 0 || p.colour == 0x00FF00);
    if (p.colour == 0) {
      EXPECT_FALSE(green_seen) << "the outline is drawn before the glyph";
      black.insert({p.x - 10, p.y - 20});
    } else {
      green_seen = true;
      green.insert({p.x - 10, p.y - 20});
    }
  }
  EXPECT_EQ(green.size(), 8u);
  // Across the two bytes of the cell and two pixels out of it, each pixel
  // once, the strokes' own pixels left to the glyph.
  for (int r = -4; r < 20; ++r)
    for (int c = -4; c < 20; ++c) {
      bool near = false;
      for (const auto& [gx, gy] : green) near = near || (std::abs(gx - c) <= 2 && std::abs(gy - r) <= 2);
      EXPECT_EQ(black.count({c, r}) == 1, near && green.count({c, r}) == 0) << c << "," << r;
    }
  size_t black_plots = 0;
  for (const auto& p : Plots()) black_plots += p.colour == 0;
  EXPECT_EQ(black_plots, black.size()) << "each outline pixel once";
}

TEST_F(RendererTest, GradientByRows) {
  h->GradientMode = 1;
  h->AsciiFont = [] {
    static uint8_t full[kAsciiFontBytes];
    for (auto& b : full) b = 0x80;
    return full;
  }();
  Plots().clear();
  TColor c;
  MakeColor(240, 120, 48, c);
  h->TextOut(0, 0, "A", c, 0);
  ASSERT_EQ(Plots().size(), 16u);
  for (const auto& p : Plots()) {
    uint8_t r, g, b;
    SplitColor(p.colour, r, g, b);
    EXPECT_EQ(r, 240 * (40 - p.y) / 40);
    EXPECT_EQ(g, 120 * (40 - p.y) / 40);
    EXPECT_EQ(b, 48 * (40 - p.y) / 40);
  }
  EXPECT_EQ(Plots().front().colour, c);
  TColor row15;
  MakeColor(150, 75, 30, row15);  // 25/40 of the colour
  EXPECT_EQ(Plots().back().colour, row15);
  // Rows top to bottom, one call per pixel.
  for (size_t i = 0; i < Plots().size(); ++i) EXPECT_EQ(Plots()[i].y, static_cast<int>(i));

  h->GradientMode = 2;
  Plots().clear();
  h->TextOut(0, 0, "A", c, 1);
  EXPECT_TRUE(Plots().empty());
}

TEST(Colour, SplitAndMake) {
  uint8_t r, g, b;
  SplitColor(0xFF332211, r, g, b);
  EXPECT_EQ(r, 0x11);
  EXPECT_EQ(g, 0x22);
  EXPECT_EQ(b, 0x33);
  TColor c;
  MakeColor(0x11, 0x22, 0x33, c);
  EXPECT_EQ(c, 0x332211u);
}

}  // namespace
}  // namespace ost
