// Jamo fitting by coordinate descent on the pixel error: start every glyph as
// the pixels that most of its syllables share, then repeatedly set each pixel
// of each glyph by majority over the syllables where no other jamo of the
// syllable already covers that pixel. Each step never raises the error.
#include "jamo_fit.h"

#include <bit>
#include <cstddef>

namespace fontgen {

using std::size_t;
namespace {

constexpr int kGlyphs = ost::kHangulGlyphs;

// Parts of one syllable as glyph numbers, 0 for an absent part.
std::array<int, 3> Parts(const ost::TJamoGlyphs& g) { return {g.Initial, g.Vowel, g.Final}; }

// First part kind range and set size for glyph number g.
void PartOf(int g, int& base, int& per_set, int& sets) {
  if (g <= ost::kInitialGlyphs) {
    base = 0, per_set = 19, sets = 8;
  } else if (g <= ost::kInitialGlyphs + ost::kVowelGlyphs) {
    base = ost::kInitialGlyphs, per_set = 21, sets = 4;
  } else {
    base = ost::kInitialGlyphs + ost::kVowelGlyphs, per_set = 27, sets = 4;
  }
}

}  // namespace

Bitmap16 Compose(const std::vector<Bitmap16>& glyphs, const ost::TJamoGlyphs& g) {
  Bitmap16 out{};
  for (int part : Parts(g))
    if (part > 0)
      for (int r = 0; r < 16; ++r) out[r] |= glyphs[part][r];
  return out;
}

double Iou(const Bitmap16& a, const Bitmap16& b) {
  int inter = 0, uni = 0;
  for (int r = 0; r < 16; ++r) {
    inter += std::popcount(static_cast<unsigned>(a[r] & b[r]));
    uni += std::popcount(static_cast<unsigned>(a[r] | b[r]));
  }
  return uni == 0 ? 1.0 : static_cast<double>(inter) / uni;
}

std::vector<Bitmap16> FitJamo(const std::vector<Syllable>& syllables) {
  std::vector<std::vector<size_t>> users(kGlyphs + 1);
  for (size_t s = 0; s < syllables.size(); ++s)
    for (int part : Parts(syllables[s].Glyphs))
      if (part > 0 && part <= kGlyphs) users[part].push_back(s);

  std::vector<Bitmap16> glyphs(kGlyphs + 1, Bitmap16{});
  // Start: pixels set in at least 70% of the syllables that use the glyph.
  for (int g = 1; g <= kGlyphs; ++g) {
    if (users[g].empty()) continue;
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) {
        const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
        size_t n = 0;
        for (size_t s : users[g]) n += (syllables[s].Target[r] & bit) != 0;
        if (n * 10 >= users[g].size() * 7) glyphs[g][r] |= bit;
      }
  }
  // Then maximise the summed IoU directly: flip single pixels of single
  // glyphs while that raises it (per syllable: intersection and union kept).
  std::vector<int> inter(syllables.size()), uni(syllables.size());
  auto measure = [&](size_t s) {
    const Bitmap16 c = Compose(glyphs, syllables[s].Glyphs);
    inter[s] = uni[s] = 0;
    for (int r = 0; r < 16; ++r) {
      inter[s] += std::popcount(static_cast<unsigned>(c[r] & syllables[s].Target[r]));
      uni[s] += std::popcount(static_cast<unsigned>(c[r] | syllables[s].Target[r]));
    }
  };
  auto ratio = [](int i, int u) { return u == 0 ? 1.0 : static_cast<double>(i) / u; };
  for (size_t s = 0; s < syllables.size(); ++s) measure(s);
  for (int round = 0; round < 40; ++round) {
    bool changed = false;
    for (int g = 1; g <= kGlyphs; ++g) {
      if (users[g].empty()) continue;
      std::vector<Bitmap16> others(users[g].size());
      for (size_t k = 0; k < users[g].size(); ++k)
        for (int part : Parts(syllables[users[g][k]].Glyphs))
          if (part > 0 && part != g)
            for (int r = 0; r < 16; ++r) others[k][r] |= glyphs[part][r];
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
          const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
          const bool on = glyphs[g][r] & bit;
          double delta = 0;
          for (size_t k = 0; k < users[g].size(); ++k) {
            if (others[k][r] & bit) continue;
            const size_t s = users[g][k];
            const bool t = syllables[s].Target[r] & bit;
            // Turning on: a target pixel joins the intersection, else the union grows.
            const int di = t ? 1 : 0, du = t ? 0 : 1;
            const int sign = on ? -1 : 1;
            delta += ratio(inter[s] + sign * di, uni[s] + sign * du) - ratio(inter[s], uni[s]);
          }
          if (delta > 1e-12) {
            glyphs[g][r] ^= bit;
            changed = true;
            for (size_t k = 0; k < users[g].size(); ++k) {
              if (others[k][r] & bit) continue;
              const size_t s = users[g][k];
              const bool t = syllables[s].Target[r] & bit;
              const int sign = on ? -1 : 1;
              inter[s] += sign * (t ? 1 : 0);
              uni[s] += sign * (t ? 0 : 1);
            }
          }
        }
    }
    if (!changed) break;
  }
  // Glyphs no syllable uses (a jamo never met in that set): borrow the jamo
  // from the nearest set that has it.
  for (int g = 1; g <= kGlyphs; ++g) {
    if (!users[g].empty()) continue;
    int base, per_set, sets;
    PartOf(g, base, per_set, sets);
    const int set = (g - base - 1) / per_set, j = (g - base - 1) % per_set + 1;
    for (int d = 1; d < sets; ++d) {
      bool found = false;
      for (int cand : {set - d, set + d}) {
        if (cand < 0 || cand >= sets) continue;
        const int h = base + per_set * cand + j;
        if (!users[h].empty()) {
          glyphs[g] = glyphs[h];
          found = true;
          break;
        }
      }
      if (found) break;
    }
  }
  return glyphs;
}

}  // namespace fontgen
