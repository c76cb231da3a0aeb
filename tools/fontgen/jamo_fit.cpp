// Jamo fitting. Start every glyph as the pixels that most of its syllables
// share, then search single-pixel flips of single glyphs for the best score
// over all syllables: a greedy pass, simulated annealing (fixed seed, so the
// output is reproducible) and a final greedy pass. A syllable's score is its
// IoU less a penalty below 0.62, so that the fit does not give up a few
// syllables for a slightly better mean.
#include "jamo_fit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace fontgen {

using std::size_t;

namespace {

constexpr int kGlyphs = ost::kHangulGlyphs;
constexpr double kFloor = 0.62, kFloorWeight = 3.0;
constexpr long kAnnealSteps = 20'000'000;
constexpr double kAnnealStart = 0.01;

// Parts of one syllable as glyph numbers, 0 for an absent part.
std::array<int, 3> Parts(const ost::TJamoGlyphs& g) { return {g.Initial, g.Vowel, g.Final}; }

// Part kind of glyph number g: first glyph number less one, glyphs per set, sets.
void PartOf(int g, int& base, int& per_set, int& sets) {
  if (g <= ost::kInitialGlyphs) {
    base = 0, per_set = 19, sets = 8;
  } else if (g <= ost::kInitialGlyphs + ost::kVowelGlyphs) {
    base = ost::kInitialGlyphs, per_set = 21, sets = 4;
  } else {
    base = ost::kInitialGlyphs + ost::kVowelGlyphs, per_set = 27, sets = 4;
  }
}

#ifndef FP_WEIGHT
#define FP_WEIGHT 1.0
#endif
// target: the syllable's own pixel count; extra pixels weigh FP_WEIGHT.
double Score(int inter, int uni, int target) {
  const double fp = uni - target, fn = target - inter;
  const double denom = inter + FP_WEIGHT * fp + fn;
  const double iou = denom <= 0 ? 1.0 : inter / denom;
  return iou - kFloorWeight * std::max(0.0, kFloor - iou);
}

class Fitter {
 public:
  explicit Fitter(const std::vector<Syllable>& syllables)
      : syl_(syllables), users_(kGlyphs + 1), glyphs_(kGlyphs + 1, Bitmap16{}) {
    for (size_t s = 0; s < syl_.size(); ++s)
      for (int part : Parts(syl_[s].Glyphs))
        if (part > 0 && part <= kGlyphs) users_[part].push_back(s);
    for (int g = 1; g <= kGlyphs; ++g)
      if (!users_[g].empty()) live_.push_back(g);
  }

  std::vector<Bitmap16> Run() {
    Start();
    Greedy();
    Anneal();
    Greedy();
    Borrow();
    return glyphs_;
  }

 private:
  // Pixels set in at least 70% of the syllables that use the glyph.
  void Start() {
    for (int g : live_)
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
          const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
          size_t n = 0;
          for (size_t s : users_[g]) n += (syl_[s].Target[r] & bit) != 0;
          if (n * 10 >= users_[g].size() * 7) glyphs_[g][r] |= bit;
        }
    inter_.assign(syl_.size(), 0);
    uni_.assign(syl_.size(), 0);
    target_.assign(syl_.size(), 0);
    for (size_t s = 0; s < syl_.size(); ++s) {
      const Bitmap16 c = Compose(glyphs_, syl_[s].Glyphs);
      for (int r = 0; r < 16; ++r) {
        inter_[s] += std::popcount(static_cast<unsigned>(c[r] & syl_[s].Target[r]));
        uni_[s] += std::popcount(static_cast<unsigned>(c[r] | syl_[s].Target[r]));
        target_[s] += std::popcount(static_cast<unsigned>(syl_[s].Target[r]));
      }
    }
  }

  bool Covered(size_t s, int g, int r, uint16_t bit) const {
    for (int part : Parts(syl_[s].Glyphs))
      if (part > 0 && part != g && (glyphs_[part][r] & bit)) return true;
    return false;
  }

  // Score change of flipping pixel (r, c) of glyph g; applies it when asked.
  double Flip(int g, int r, int c, bool apply) {
    const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
    const int sign = (glyphs_[g][r] & bit) ? -1 : 1;
    double delta = 0;
    for (size_t s : users_[g]) {
      if (Covered(s, g, r, bit)) continue;
      // Turning on: a target pixel joins the intersection, else the union grows.
      const bool t = syl_[s].Target[r] & bit;
      const int di = sign * (t ? 1 : 0), du = sign * (t ? 0 : 1);
      if (apply) {
        inter_[s] += di;
        uni_[s] += du;
      } else {
        delta += Score(inter_[s] + di, uni_[s] + du, target_[s]) -
                 Score(inter_[s], uni_[s], target_[s]);
      }
    }
    if (apply) glyphs_[g][r] ^= bit;
    return delta;
  }

  void Greedy() {
    for (int round = 0; round < 40; ++round) {
      bool changed = false;
      for (int g : live_)
        for (int r = 0; r < 16; ++r)
          for (int c = 0; c < 16; ++c)
            if (Flip(g, r, c, false) > 1e-12) {
              Flip(g, r, c, true);
              changed = true;
            }
      if (!changed) break;
    }
  }

  void Anneal() {
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
      seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
      return seed;
    };
    for (long step = 0; step < kAnnealSteps; ++step) {
      const double temp = kAnnealStart * (1.0 - static_cast<double>(step) / kAnnealSteps);
      const int g = live_[next() % live_.size()];
      const int r = static_cast<int>(next() % 16), c = static_cast<int>(next() % 16);
      const double delta = Flip(g, r, c, false);
      const double u = static_cast<double>(next() >> 11) / 9007199254740992.0;
      if (delta > 0 || (temp > 1e-9 && u < std::exp(delta / temp))) Flip(g, r, c, true);
    }
  }

  // Glyphs no syllable uses (a jamo never met in that set): borrow the jamo
  // from the nearest set that has it.
  void Borrow() {
    for (int g = 1; g <= kGlyphs; ++g) {
      if (!users_[g].empty()) continue;
      int base, per_set, sets;
      PartOf(g, base, per_set, sets);
      const int set = (g - base - 1) / per_set, j = (g - base - 1) % per_set + 1;
      for (int d = 1; d < sets; ++d) {
        int from = 0;
        for (int cand : {set - d, set + d})
          if (!from && cand >= 0 && cand < sets && !users_[base + per_set * cand + j].empty())
            from = base + per_set * cand + j;
        if (from) {
          glyphs_[g] = glyphs_[from];
          break;
        }
      }
    }
  }

  const std::vector<Syllable>& syl_;
  std::vector<std::vector<size_t>> users_;
  std::vector<int> live_;
  std::vector<Bitmap16> glyphs_;
  std::vector<int> inter_, uni_, target_;
};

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
  return Fitter(syllables).Run();
}

}  // namespace fontgen
