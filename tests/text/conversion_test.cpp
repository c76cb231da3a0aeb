// KS X 1001 -> Johab against glibc iconv, the row rules, the string walk, and
// the UTF-8 -> CP949 helper.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "text/cp949.h"
#include "text/ws2jh.h"

namespace ost {
namespace {

// iconv of one two-byte code; empty when iconv has no mapping.
std::string Iconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string src = in;
  char out[64];
  char* ip = src.data();
  char* op = out;
  size_t il = src.size(), ol = sizeof out;
  const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0;
  iconv_close(cd);
  return ok ? std::string(out, op) : std::string();
}

std::string Bytes(int a, int b) { return {static_cast<char>(a), static_cast<char>(b)}; }

std::string Convert(int a, int b) {
  uint8_t lead = static_cast<uint8_t>(a), trail = static_cast<uint8_t>(b);
  WansungCharToJohab(lead, trail);
  return Bytes(lead, trail);
}

TEST(WansungToJohab, EveryKsX1001CodeMatchesIconv) {
  int compared = 0;
  for (int a = 0xA1; a <= 0xFE; ++a) {
    if (a == 0xAD || a == 0xAE) continue;  // mapped into lead 0xD4 our own way
    for (int b = 0xA1; b <= 0xFE; ++b) {
      if (a == 0xA4 && b > 0xD3) continue;  // old jamo: the symbol rule below
      const std::string expected = Iconv("JOHAB", "EUC-KR", Bytes(a, b));
      if (expected.size() != 2) continue;  // unassigned in KS X 1001
      ASSERT_EQ(Convert(a, b), expected) << std::hex << a << " " << b;
      ++compared;
    }
  }
  EXPECT_GT(compared, 8000);
}

TEST(WansungToJohab, RowRulesAndEdges) {
  struct Case {
    int a, b, lead, trail;
  } cases[] = {
      {0xB0, 0xA1, 0x88, 0x61},  // 가
      {0xC8, 0xFE, 0xD3, 0xB7},  // 힝
      {0xA1, 0xA1, 0xD9, 0x31},  {0xA2, 0xA1, 0xD9, 0xA1}, {0xA1, 0xFE, 0xD9, 0xA0},
      {0xA4, 0xA1, 0x88, 0x41},  // ㄱ: a lone initial
      {0xA4, 0xBF, 0x84, 0x61},  // ㅏ: a lone vowel
      {0xA4, 0xA3, 0x84, 0x44},  // ㄳ: a lone final
      {0xA4, 0xD4, 0xDA, 0xD4},  // past the modern jamo: the symbol rule
      {0xAD, 0xA1, 0xD4, 0x80},  {0xAD, 0xFE, 0xD4, 0xDD}, {0xAE, 0xA1, 0xD4, 0xDE},
      {0xAE, 0xC1, 0xD4, 0xFE},  {0xAE, 0xC2, 0xAE, 0xC2},  // past 0xC1: unchanged
      {0xCA, 0xA1, 0xE0, 0x31},  {0xCB, 0xA1, 0xE0, 0xA1}, {0xFD, 0xFE, 0xF9, 0xFE},
      {0xB0, 0x41, 0xB0, 0x41},  // trail below 0xA1: unchanged
      {0xAF, 0xA1, 0xAF, 0xA1},  {0xC9, 0xA1, 0xC9, 0xA1}, {0xFE, 0xA1, 0xFE, 0xA1},
      {0xB0, 0xFF, 0xB0, 0xFF},  {0x41, 0xA1, 0x41, 0xA1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Convert(c.a, c.b), Bytes(c.lead, c.trail)) << std::hex << c.a << " " << c.b;
}

TEST(WansungToJohab, StringWalk) {
  EXPECT_EQ(WansungToJohab("Plain ASCII 123"), "Plain ASCII 123");
  // The pair with a low trail is left alone and the walk resumes after it.
  EXPECT_EQ(WansungToJohab("\xB0\x41\xB0\xA1"), "\xB0\x41\x88\x61");
  // A top-bit byte at the end stays.
  EXPECT_EQ(WansungToJohab("A\xB0\xA1\xB0"), "A\x88\x61\xB0");
  EXPECT_EQ(WansungToJohab(""), "");
}

TEST(Cp949FromUtf8, MatchesIconvForAllSyllablesAndSamples) {
  for (int a = 0xB0; a <= 0xC8; ++a)
    for (int b = 0xA1; b <= 0xFE; ++b) {
      const std::string utf8 = Iconv("UTF-8", "EUC-KR", Bytes(a, b));
      ASSERT_EQ(Cp949FromUtf8(utf8), Bytes(a, b));
    }
  EXPECT_EQ(Cp949FromUtf8("새 게임"), "\xBB\xF5 \xB0\xD4\xC0\xD3");
  EXPECT_EQ(Cp949FromUtf8("ㄱㅏ"), "\xA4\xA1\xA4\xBF");
  EXPECT_EQ(Cp949FromUtf8("…※"), "\xA1\xA6\xA1\xD8");
  EXPECT_EQ(Cp949FromUtf8("韓"), Iconv("EUC-KR", "UTF-8", "韓"));
}

TEST(Cp949FromUtf8, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"A\xF0\x9F\x98\x80" "B", "A?B"},  // outside KS X 1001
      {"\xEB\x98\xA0", "?"},               // 똠: CP949 extension, not KS X 1001
      {"\xFF", "?"},                       // not UTF-8
      {"\xEA\xB0", "??"},                 // truncated sequence
      {"\xC0\x80", "??"},                  // overlong
      {"\xED\xA0\x80", "???"},             // surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Cp949FromUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace ost
