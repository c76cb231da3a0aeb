// Builds the game's three built-in fonts from freely licensed bitmap fonts
// (font_sources.h): the 8 x 16 Latin font from Misc Fixed 8x13 and the two
// Hangul fonts from the 16-pixel Baekmuk faces, whose jamo sets are fitted to
// each source font's 2350 precomposed syllables. Writes <dir>/font_data.cpp
// and prints the fit quality and legibility faults. Other sources can be
// tried by naming them (KS X 1001 encoded); a face that lacks a syllable, or
// whose syllables do not fit the 16 x 16 cell, is refused with its name.
// FONTGEN_<WEIGHT>_<font> variables override the fit's weights for trials.
// Usage: fontgen <output directory> [<font 0 source> <font 1 source>]
//                [--sheet <directory>] [--show <syllables>] [--no-fit] [--only <n>]
//                [--latin]
// --sheet also writes proof sheets of the jamo and of composed syllables
// against the source; --show prints the given syllables as text, composed
// beside the source; --no-fit draws them for the existing font_data.cpp;
// --only n fits Hangul font n alone and keeps the other as font_data.cpp has it;
// --latin rebuilds the Latin font alone, both Hangul fonts kept as they are.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <iconv.h>
#include <string>
#include <string_view>
#include <vector>

#include "jamo_fit.h"
#include "johab_table.h"
#include "common_syllables.h"
#include "font_sources.h"
#include "glyph_faults.h"
#include "pcf_font.h"
#include "sheet.h"

namespace {

bool Load(const std::string& path, fontgen::PcfFont& font) {
  std::string error;
  if (fontgen::LoadPcf(path, font, error)) return true;
  std::fprintf(stderr, "fontgen: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

// The source's syllables with the jamo glyphs that compose each; false with a
// message when the face lacks a syllable or its syllables overflow the cell.
bool LoadSyllables(const fontgen::PcfFont& src, const std::string& name,
                   std::vector<fontgen::Syllable>& syllables) {
  std::vector<fontgen::Bitmap16> cells;
  fontgen::Placement place;
  std::string error;
  if (!fontgen::LoadHangulCells(src, cells, place, error)) {
    std::fprintf(stderr, "fontgen: %s: %s\n", name.c_str(), error.c_str());
    return false;
  }
  syllables.clear();
  for (size_t k = 0; k < ost::kHangulCount; ++k) {
    fontgen::Syllable s;
    s.Glyphs = ost::JohabGlyphs(static_cast<uint8_t>(ost::kHangulJohab[k] >> 8),
                                static_cast<uint8_t>(ost::kHangulJohab[k] & 0xFF));
    s.Target = cells[k];
    syllables.push_back(s);
  }
  return true;
}

void PrintQuality(const std::vector<fontgen::Bitmap16>& glyphs,
                  const std::vector<fontgen::Syllable>& syllables, const char* name) {
  double sum = 0;
  size_t low = 0, merged = 0, specked = 0, above = 0;
  for (const auto& s : syllables) {
    const double iou = fontgen::Iou(fontgen::Compose(glyphs, s.Glyphs), s.Target);
    sum += iou;
    low += iou < 0.6;
    const auto f = fontgen::FaultsOf(glyphs, s.Glyphs, s.Target);
    merged += f.Merges > 0;
    specked += f.Specks > 0;
    above += f.FinalAbove;
  }
  std::printf("%s: mean IoU %.4f, %zu of %zu syllables below 0.6; %zu with jamo run together, "
              "%zu with lone pixels, %zu with the final not below the vowel\n",
              name, sum / static_cast<double>(syllables.size()), low, syllables.size(), merged,
              specked, above);
}

// Syllables as text, composed | source | the composed jamo by part (a, b,
// c for initial, vowel and final; capitals where the source has no ink).
void PrintSyllables(const std::vector<fontgen::Bitmap16>& glyphs,
                    const std::vector<fontgen::Syllable>& syllables, const std::vector<size_t>& picks) {
  for (size_t k : picks) {
    const auto& s = syllables[k];
    const auto ours = fontgen::Compose(glyphs, s.Glyphs);
    const int parts[3] = {s.Glyphs.Initial, s.Glyphs.Vowel, s.Glyphs.Final};
    std::printf("%s: glyphs %d %d %d, IoU %.3f\n", fontgen::KsName(k).c_str(), parts[0], parts[1],
                parts[2], fontgen::Iou(ours, s.Target));
    for (int r = 0; r < 16; ++r) {
      std::string line;
      for (int c = 0; c < 16; ++c) line += ours[r] & (0x8000 >> c) ? '#' : '.';
      line += "  ";
      for (int c = 0; c < 16; ++c) line += s.Target[r] & (0x8000 >> c) ? '#' : '.';
      line += "  ";
      for (int c = 0; c < 16; ++c) {
        char ch = '.';
        for (int p = 2; p >= 0; --p)
          if (parts[p] > 0 && (glyphs[static_cast<size_t>(parts[p])][r] & (0x8000 >> c)))
            ch = static_cast<char>(((s.Target[r] & (0x8000 >> c)) ? 'a' : 'A') + p);
        line += ch;
      }
      std::printf("  %s\n", line.c_str());
    }
  }
}

// The Hangul font as stored: 344 glyphs then one blank, two bytes a row.
std::vector<uint8_t> Serialise(const std::vector<fontgen::Bitmap16>& glyphs) {
  std::vector<uint8_t> out;
  for (int g = 1; g <= ost::kHangulGlyphs + 1; ++g)
    for (int r = 0; r < 16; ++r) {
      const uint16_t row = g <= ost::kHangulGlyphs ? glyphs[static_cast<size_t>(g)][r] : 0;
      out.push_back(static_cast<uint8_t>(row >> 8));
      out.push_back(static_cast<uint8_t>(row & 0xFF));
    }
  return out;
}

// The glyphs of Hangul font n as an earlier run wrote them to font_data.cpp.
bool ReadGlyphs(const std::string& path, int n, std::vector<fontgen::Bitmap16>& glyphs) {
  std::ifstream f(path);
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t at = text.find("kHangulFont" + std::to_string(n) + "[");
  if (at == std::string::npos || (at = text.find('{', at)) == std::string::npos) return false;
  glyphs.assign(ost::kHangulGlyphs + 1, fontgen::Bitmap16{});
  for (size_t k = 0; k < size_t{ost::kHangulGlyphs} * 32; ++k) {
    at = text.find("0x", at);
    if (at == std::string::npos) return false;
    const auto byte = static_cast<uint16_t>(std::stoul(text.substr(at + 2, 2), nullptr, 16));
    at += 4;
    auto& row = glyphs[1 + k / 32][(k % 32) / 2];
    row = static_cast<uint16_t>(row | (k % 2 ? byte : byte << 8));
  }
  return true;
}

// KS X 1001 indices (0..2349) of UTF-8 syllables, for the proof sheet.
std::vector<size_t> KsIndices(const char* utf8) {
  std::vector<size_t> out;
  iconv_t cd = iconv_open("EUC-KR", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  std::string in(utf8);
  std::string buf(in.size() * 2 + 4, '\0');
  char* ip = in.data();
  char* op = buf.data();
  size_t il = in.size(), ol = buf.size();
  iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  for (char* p = buf.data(); p + 1 < op; p += 2) {
    const auto lead = static_cast<uint8_t>(p[0]), trail = static_cast<uint8_t>(p[1]);
    if (lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE)
      out.push_back(static_cast<size_t>((lead - 0xB0) * 94 + (trail - 0xA1)));
  }
  return out;
}

// The fit's weights per font: of the settings tried, those whose composed
// text the OCR engine of the legibility test read best. Both weigh the
// common syllables of Korean prose (common_syllables.h) more, so that where
// one glyph serves differently drawn contexts the common ones keep the
// source's drawing. For Gulim a strong pull towards real drawings
// (SnapWeight) read better than any weighting of the pixels, and its
// initials are kept above and beside their vowels. Its ㅇ and ㅅ beside and
// over vowels keep the drawing of their commonest syllable (이, 서 ...): a
// ring blended from all its placements reads as ㅁ, a blended ㅅ as ㅆ; the
// ring of 이 beside a stem moves a column left, so that ㅔ's tick keeps clear
// of it. Gulim's finals split from their vowels at the empty row its own
// syllables leave between them (split where it cost the fit least, the
// stems of ㅓ ㅜ went to the finals and 된 lost the bar of ㅚ). For Batang
// drawings made of whole pieces of ink read best; keeping its initials in
// place and splitting finals from vowels read worse (its vowels run long
// beside tall finals). Pixels that run jamo together weigh more in Gulim's
// fit, and its lone pixels are dropped where that costs the fit little;
// Batang's only where it costs nothing (dropping them all reads worse).
constexpr uint32_t Jamo(int initial) { return uint32_t{1} << initial; }
constexpr int kIeung = 12, kSios = 10;
const fontgen::FitParams kFitParams[2] = {
    {.FloorWeight = 3.0, .SnapWeight = 6.0, .Contact = 0.3, .CleanBudget = 0.02, .MergeWeight = 2.0,
     .SpeckBudget = 3.0, .CommonWeight = 10.0, .RankWeight = 0.1, .WholePieces = false,
     .SplitAtGaps = 2, .KeptInitials = Jamo(kIeung) | Jamo(kSios), .ShiftedInitials = Jamo(kIeung),
     .KeptShift = 1, .Seed = 1},
    {.FloorWeight = 4.0, .SnapWeight = 3.0, .Contact = 0.0, .CleanBudget = 0.0, .SpeckBudget = 0.0,
     .CommonWeight = 4.0, .SplitFinals = false, .InitialsInPlace = false},
};

// For trying weights without a rebuild: FONTGEN_<NAME>_<font>=value (e.g.
// FONTGEN_EXTRA_1=1.5) overrides one weight of one font.
void TuneFromEnvironment(fontgen::FitParams& p, int n) {
  auto get = [n](const char* name, double& v) {
    const std::string key = std::string("FONTGEN_") + name + "_" + std::to_string(n);
    if (const char* s = std::getenv(key.c_str())) {
      v = std::atof(s);
      std::fprintf(stderr, "fontgen: %s = %g\n", key.c_str(), v);
    }
  };
  get("FLOOR", p.FloorWeight);
  get("SNAP", p.SnapWeight);
  get("CONTACT", p.Contact);
  get("VCONTACT", p.VowelContact);
  get("CLEAN", p.CleanBudget);
  get("EXTRA", p.ExtraWeight);
  get("MERGE", p.MergeWeight);
  get("SPECK", p.SpeckWeight);
  get("DROP", p.SpeckBudget);
  get("COMMON", p.CommonWeight);
  get("RANK", p.RankWeight);
  double split = p.SplitFinals;
  get("SPLIT", split);
  p.SplitFinals = split != 0;
  double gaps = p.SplitAtGaps;
  get("GAPS", gaps);
  p.SplitAtGaps = static_cast<int>(gaps);
  double rounds = p.SnapRounds, polish = p.Polish, pieces = p.WholePieces;
  get("PIECES", pieces);
  p.WholePieces = pieces != 0;
  get("ROUNDS", rounds);
  get("POLISH", polish);
  p.SnapRounds = static_cast<int>(rounds);
  p.Polish = polish != 0;
  double place = p.InitialsInPlace, beside = p.InitialsBesideStem;
  get("PLACE", place);
  get("BESIDE", beside);
  p.InitialsInPlace = place != 0;
  p.InitialsBesideStem = beside != 0;
  double vplace = p.VowelsInPlace;
  get("VPLACE", vplace);
  p.VowelsInPlace = vplace != 0;
  double kept = p.KeptInitials;
  get("KEEP", kept);
  p.KeptInitials = static_cast<uint32_t>(kept);
  double shifted = p.ShiftedInitials;
  get("SHIFTED", shifted);
  p.ShiftedInitials = static_cast<uint32_t>(shifted);
  double shift = p.KeptShift;
  get("SHIFT", shift);
  p.KeptShift = static_cast<int>(shift);
  if (const char* s = std::getenv(("FONTGEN_KEEPFROM_" + std::to_string(n)).c_str()))
    p.KeepFrom = KsIndices(s);
  double seed = static_cast<double>(p.Seed);
  get("SEED", seed);
  p.Seed = static_cast<uint64_t>(seed);
  double steps = static_cast<double>(p.AnnealSteps);
  get("STEPS", steps);
  p.AnnealSteps = static_cast<long>(steps);
}

constexpr const char* kSheetSample =
    "아어오우으이에의야요온은울을잉등들기고교"
    "가개거게고구그기과괘괴궈궤귀긔각객걱곡국극긱곽괵궉"
    "라래러레로루르리뢰뤄뤠뤼락랙럭렉록룩륵릭"
    "나내너네노누느니놔뇌눠뉘늬낙낵넉넥녹눅늑닉"
    "하해허헤호후흐히화홰회훠훼휘희학핵헉헥혹훅흑힉"
    "빼뻬쁘삐꽤꿰뛰쐐쒜찌흙닭값앉않읽삶밟쌓";
// 96 glyphs for codes 31..126; code 31 is our own small circle. The face's
// line top stands at row kLatinTop; a glyph that does not fit is reported.
// The marks of Korean prose (kProseMarks) come from the prose face, set at
// the cell's left edge right after the syllable.
void RenderLatin(const fontgen::PcfFont& src, int code, int top, std::vector<uint8_t>& out, int n) {
  std::vector<uint8_t> cell, whole;
  if (!src.Render(static_cast<uint32_t>(code), 8, 16, cell, 0, top))
    std::fprintf(stderr, "fontgen: Latin font lacks code %d\n", code);
  src.Render(static_cast<uint32_t>(code), 24, 40, whole, 8, 12 + top);
  if (std::count(whole.begin(), whole.end(), 1) != std::count(cell.begin(), cell.end(), 1))
    std::fprintf(stderr, "fontgen: Latin code %d does not fit the 8 x 16 cell\n", code);
  for (int r = 0; r < 16; ++r) {
    uint8_t b = 0;
    for (int c = 0; c < 8; ++c)
      if (cell[static_cast<size_t>(r * 8 + c)]) b |= static_cast<uint8_t>(0x80 >> c);
    out[static_cast<size_t>(n * 16 + r)] = b;
  }
}

std::vector<uint8_t> BuildAscii(const fontgen::PcfFont& src, const fontgen::PcfFont& prose) {
  std::vector<uint8_t> out(ost::kAsciiFontBytes, 0);
  static const uint8_t kCircle[16] = {0, 0, 0, 0, 0, 0x38, 0x44, 0x44, 0x44, 0x38, 0, 0, 0, 0, 0, 0};
  std::copy(kCircle, kCircle + 16, out.begin());
  for (int n = 1; n < ost::kAsciiGlyphs; ++n) {
    const bool mark = std::string_view(fontgen::kProseMarks).find(static_cast<char>(31 + n)) !=
                      std::string_view::npos;
    RenderLatin(mark ? prose : src, 31 + n, mark ? 0 : fontgen::kLatinTop, out, n);
  }
  return out;
}

void WriteArray(std::ofstream& f, const char* name, const std::vector<uint8_t>& bytes,
                int per_glyph, int first) {
  f << "const uint8_t " << name << "[" << bytes.size() << "] = {\n";
  for (size_t i = 0; i < bytes.size(); i += static_cast<size_t>(per_glyph)) {
    f << "    // " << first + static_cast<int>(i) / per_glyph << "\n   ";
    for (size_t k = i; k < i + static_cast<size_t>(per_glyph); ++k) {
      char buf[8];
      std::snprintf(buf, sizeof buf, " 0x%02X,", bytes[k]);
      f << buf;
      if ((k - i) % 16 == 15 && k + 1 < i + static_cast<size_t>(per_glyph)) f << "\n   ";
    }
    f << "\n";
  }
  f << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string sheet_dir, show;
  bool fit = true, latin_only = false;
  int only = -1;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--sheet" && k + 1 < argc) {
      sheet_dir = argv[++k];
    } else if (a == "--show" && k + 1 < argc) {
      show = argv[++k];
    } else if (a == "--only" && k + 1 < argc && (argv[k + 1] == std::string("0") ||
                                                 argv[k + 1] == std::string("1"))) {
      only = std::atoi(argv[++k]);
    } else if (a == "--no-fit") {
      fit = false;
    } else if (a == "--latin") {
      latin_only = true;
    } else {
      args.push_back(a);
    }
  }
  if ((args.size() != 1 && args.size() != 3) || (!fit && sheet_dir.empty() && show.empty())) {
    std::fprintf(stderr,
                 "usage: fontgen <output directory> [<font 0 source> <font 1 source>]\n"
                 "               [--sheet <directory>] [--show <syllables>] [--no-fit] [--only 0|1]\n"
                 "               [--latin]\n"
                 "  --sheet   also writes proof sheets (jamo_<n>.bmp, syllables_<n>.bmp)\n"
                 "  --show    prints the given syllables (UTF-8), composed beside the source\n"
                 "  --no-fit  only draws the sheets of <output directory>/font_data.cpp\n"
                 "  --only    fits one Hangul font, keeping the other from font_data.cpp\n"
                 "  --latin   rebuilds the Latin font alone, keeping both Hangul fonts\n");
    return 2;
  }
  const std::string sources[2] = {args.size() == 3 ? args[1] : fontgen::kHangulSources[0],
                                  args.size() == 3 ? args[2] : fontgen::kHangulSources[1]};
  const std::string data_path = args[0] + "/font_data.cpp";
  fontgen::PcfFont latin, prose, hangul[2];
  if (!Load(fontgen::kLatinSource, latin) || !Load(fontgen::kProseSource, prose) ||
      !Load(sources[0], hangul[0]) ||
      !Load(sources[1], hangul[1]))
    return 1;
  fontgen::FitParams params[2] = {kFitParams[0], kFitParams[1]};
  for (int n = 0; n < 2; ++n) TuneFromEnvironment(params[n], n);
  std::vector<fontgen::Syllable> syllables[2];
  std::future<std::vector<fontgen::Bitmap16>> fitted[2];
  for (int n = 0; n < 2; ++n) {
    if (!LoadSyllables(hangul[n], sources[n], syllables[n])) return 1;
    // The list runs from the commonest syllable down: each counts
    // CommonWeight, and the first ones RankWeight more, falling off with rank.
    std::vector<bool> seen(fontgen::kKsSyllables, false);
    size_t rank = 0;
    for (size_t k : KsIndices(fontgen::kCommonSyllables)) {
      if (seen[k]) continue;
      seen[k] = true;
      syllables[n][k].Weight =
          params[n].CommonWeight + params[n].RankWeight * 10.0 / (static_cast<double>(rank++) + 10.0);
    }
  }
  auto fits = [&](int n) { return fit && !latin_only && (only < 0 || only == n); };
  for (int n = 0; n < 2; ++n) {
    if (fits(n))
      fitted[n] = std::async(std::launch::async,
                             [&, n] { return fontgen::FitJamo(syllables[n], params[n]); });
  }
  std::vector<uint8_t> fonts[2];
  for (int n = 0; n < 2; ++n) {
    std::vector<fontgen::Bitmap16> glyphs;
    if (fits(n)) {
      glyphs = fitted[n].get();
    } else if (!ReadGlyphs(data_path, n, glyphs)) {
      std::fprintf(stderr, "fontgen: cannot read font %d from %s\n", n, data_path.c_str());
      return 1;
    }
    PrintQuality(glyphs, syllables[n], sources[n].c_str());
    if (!show.empty()) PrintSyllables(glyphs, syllables[n], KsIndices(show.c_str()));
    fonts[n] = Serialise(glyphs);
    if (!sheet_dir.empty()) {
      const std::string id = std::to_string(n);
      const auto picks = fontgen::PickSyllables(glyphs, syllables[n], KsIndices(kSheetSample), 48);
      if (!fontgen::WriteJamoSheet(sheet_dir + "/jamo_" + id + ".bmp", glyphs, syllables[n]) ||
          !fontgen::WriteSyllableSheet(sheet_dir + "/syllables_" + id + ".bmp", glyphs,
                                       syllables[n], picks)) {
        std::fprintf(stderr, "fontgen: cannot write sheets to %s\n", sheet_dir.c_str());
        return 1;
      }
    }
  }
  if (!fit) return 0;
  const auto ascii = BuildAscii(latin, prose);
  std::ofstream f(data_path);
  f << "// Generated by tools/fontgen from " << fontgen::kLatinName << ", " << fontgen::kProseName
    << ",\n// " << fontgen::kHangulNames[0] << " and " << fontgen::kHangulNames[1]
    << " (see NOTICE). Do not edit.\n"
       "#include \"text/fonts.h\"\n\nnamespace ost {\n\n";
  WriteArray(f, "kAsciiFont", ascii, 16, 0);
  WriteArray(f, "kHangulFont0", fonts[0], 32, 1);
  WriteArray(f, "kHangulFont1", fonts[1], 32, 1);
  f << "}  // namespace ost\n";
  if (!f.good()) {
    std::fprintf(stderr, "fontgen: cannot write %s\n", data_path.c_str());
    return 1;
  }
  return 0;
}
