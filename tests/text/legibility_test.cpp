// Legibility: the sample world's story page, drawn with each Hangul font by
// the game's renderer and, beside it, set in the precomposed syllables of the
// face the font was fitted to, is read by an OCR engine (Tesseract, Korean,
// --psm 6, the 640 x 480 page scaled 2x, dark text on white). The character
// error rate over Hangul syllables of each composed page may be at most 0.03
// above its source's. Skips when tesseract or its Korean data is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iconv.h>
#include <iterator>
#include <string>
#include <vector>

#include "font_sources.h"
#include "hangul_source.h"
#include "text/hangul.h"

namespace ost {
namespace {

constexpr int kW = 640, kH = 480, kScale = 2;
constexpr int kPageLines = 24;  // as the text pages show them: 20 pixels a line

// A white page; the renderer plots into it in black.
struct Page {
  std::vector<uint8_t> px = std::vector<uint8_t>(size_t{kW} * kH, 255);
  void Ink(int x, int y) {
    if (x >= 0 && y >= 0 && x < kW && y < kH) px[size_t(y) * kW + x] = 0;
  }
};

Page* g_page = nullptr;
void PlotOnPage(int x, int y, TColor) { g_page->Ink(x, y); }

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The page's lines (code page 949), as a text page reads them.
std::vector<std::string> PageLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size() && lines.size() < size_t{kPageLines}) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

bool IsSyllable(uint8_t lead, uint8_t trail) {
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

// Draws the lines at (10, 20 k) as the text pages do. With `source`, every
// KS X 1001 syllable is the face's own glyph instead of a composed one; all
// else (Latin, punctuation) is the game's renderer on both pages.
Page DrawPage(const std::vector<std::string>& lines, uint8_t font, const fontgen::PcfFont* source,
              const fontgen::Placement& place) {
  Page page;
  g_page = &page;
  THangul* h = THangul::Create(PlotOnPage);
  h->SelectFont(font);
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& s = lines[k];
    const int y = 20 * int(k);
    for (size_t i = 0; i < s.size(); ++i) {
      const int x = 10 + 8 * int(i);
      const uint8_t lead = uint8_t(s[i]), trail = i + 1 < s.size() ? uint8_t(s[i + 1]) : 0;
      if (lead < 0x80 || i + 1 == s.size()) {
        h->TextOut(x, y, s.substr(i, 1), 0, 0);
        continue;
      }
      if (source && IsSyllable(lead, trail)) {
        const auto cell = fontgen::RenderCell(*source, uint32_t(lead) << 8 | trail, place);
        for (int r = 0; r < 16; ++r)
          for (int c = 0; c < 16; ++c)
            if (cell[r] & (0x8000 >> c)) page.Ink(x + c, y + r);
      } else {
        h->TextOut(x, y, s.substr(i, 2), 0, 0);
      }
      ++i;
    }
  }
  h->Release();
  g_page = nullptr;
  return page;
}

void WritePgm(const std::string& path, const Page& page) {
  std::ofstream f(path, std::ios::binary);
  f << "P5\n" << kW * kScale << " " << kH * kScale << "\n255\n";
  std::string row(size_t{kW} * kScale, '\0');
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x)
      for (int d = 0; d < kScale; ++d) row[size_t(x * kScale + d)] = char(page.px[size_t(y) * kW + x]);
    for (int d = 0; d < kScale; ++d) f.write(row.data(), std::streamsize(row.size()));
  }
}

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

bool TesseractReadsKorean() {
  const std::string langs = RunCommand("tesseract --list-langs 2>/dev/null");
  return langs.find("\nkor") != std::string::npos;
}

// With OST_LEGIBILITY_PAGES=<directory> the pages and their readings are
// kept there (<name>.pgm, <name>.txt), to see what the engine misreads.
std::string Ocr(const Page& page, const std::string& name) {
  const char* keep = std::getenv("OST_LEGIBILITY_PAGES");
  const auto path = keep ? std::filesystem::path(keep) / (name + ".pgm")
                         : std::filesystem::temp_directory_path() /
                               ("ost_legibility_" + std::to_string(::getpid()) + "_" + name + ".pgm");
  WritePgm(path.string(), page);
  const std::string text =
      RunCommand("OMP_THREAD_LIMIT=1 tesseract '" + path.string() + "' stdout -l kor --psm 6 2>/dev/null");
  if (keep) {
    std::ofstream(std::filesystem::path(keep) / (name + ".txt")) << text;
  } else {
    std::filesystem::remove(path);
  }
  return text;
}

// The Hangul syllables (U+AC00..U+D7A3) of UTF-8 text, in order.
std::vector<char32_t> Syllables(const std::string& utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i + 2 < utf8.size(); ++i) {
    const auto b0 = uint8_t(utf8[i]);
    if ((b0 & 0xF0) != 0xE0) continue;
    const char32_t c = char32_t(b0 & 0x0F) << 12 | char32_t(uint8_t(utf8[i + 1]) & 0x3F) << 6 |
                       char32_t(uint8_t(utf8[i + 2]) & 0x3F);
    if (c >= 0xAC00 && c <= 0xD7A3) out.push_back(c);
    i += 2;
  }
  return out;
}

std::string Utf8FromCp949(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP949");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in = bytes, out(bytes.size() * 2 + 16, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  out.resize(out.size() - ol);
  return out;
}

// Edit distance between the read syllables and the true ones, over the
// number of true ones.
double ErrorRate(const std::vector<char32_t>& truth, const std::vector<char32_t>& read) {
  std::vector<size_t> prev(read.size() + 1), cur(read.size() + 1);
  for (size_t j = 0; j <= read.size(); ++j) prev[j] = j;
  for (size_t i = 1; i <= truth.size(); ++i) {
    cur[0] = i;
    for (size_t j = 1; j <= read.size(); ++j)
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (truth[i - 1] != read[j - 1])});
    std::swap(prev, cur);
  }
  return truth.empty() ? 0.0 : double(prev[read.size()]) / double(truth.size());
}

TEST(ErrorRate, CountsEditsOverHangulSyllables) {
  const auto truth = Syllables("가나다라");
  EXPECT_EQ(ErrorRate(truth, Syllables("가 나, 다 라!")), 0.0);
  EXPECT_EQ(ErrorRate(truth, Syllables("가나라")), 0.25);     // one lost
  EXPECT_EQ(ErrorRate(truth, Syllables("가너다라마")), 0.5);  // one wrong, one extra
  EXPECT_EQ(ErrorRate(truth, Syllables("")), 1.0);
}

TEST(Legibility, ComposedFontsReadAsWellAsTheirSources) {
  if (!TesseractReadsKorean())
    GTEST_SKIP() << "tesseract with Korean data is not installed (tesseract-ocr, tesseract-ocr-kor)";
  const std::string story = ReadFile(std::string(OST_WORLD_DIR) + "/Title.QV");
  ASSERT_FALSE(story.empty()) << "no story page in " << OST_WORLD_DIR;
  const auto lines = PageLines(story);
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  const auto truth = Syllables(Utf8FromCp949(all));
  ASSERT_GT(truth.size(), 100u);

  // The pages are drawn one after another (the renderer's target is one
  // page), then read in parallel.
  fontgen::PcfFont sources[2];
  std::future<std::string> reads[2][2];  // [font][composed, source]
  for (uint8_t font = 0; font < 2; ++font) {
    std::string error;
    ASSERT_TRUE(fontgen::LoadPcf(fontgen::kHangulSources[font], sources[font], error)) << error;
    std::vector<fontgen::Bitmap16> cells;
    fontgen::Placement place;
    ASSERT_TRUE(fontgen::LoadHangulCells(sources[font], cells, place, error)) << error;
    const std::string id = std::to_string(font);
    reads[font][0] = std::async(std::launch::async, Ocr, DrawPage(lines, font, nullptr, place), "font" + id);
    reads[font][1] =
        std::async(std::launch::async, Ocr, DrawPage(lines, font, &sources[font], place), "source" + id);
  }
  for (uint8_t font = 0; font < 2; ++font) {
    const std::string read = reads[font][0].get();
    const double composed = ErrorRate(truth, Syllables(read));
    const double source = ErrorRate(truth, Syllables(reads[font][1].get()));
    std::printf("font %d: character error rate %.3f composed, %.3f in %s's own syllables\n", font,
                composed, source, fontgen::kHangulNames[font]);
    RecordProperty("font" + std::to_string(font) + "_cer", std::to_string(composed));
    RecordProperty("source" + std::to_string(font) + "_cer", std::to_string(source));
    EXPECT_LE(composed, source + 0.03) << "font " << int(font) << " read as:\n" << read;
  }
}

}  // namespace
}  // namespace ost
