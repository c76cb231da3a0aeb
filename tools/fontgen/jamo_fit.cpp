// Jamo fitting. Start every glyph as the pixels that most of its syllables
// share, then search single-pixel flips of single glyphs for the best score
// over all syllables: a greedy pass, simulated annealing (fixed seed, so the
// output is reproducible) and a final greedy pass. A syllable's score is its
// IoU, with extra pixels that touch another jamo weighing more (they run
// strokes together), less a penalty below 0.62, so that the fit does not give
// up a few syllables for a slightly better mean.
//
// A glyph that serves differently drawn contexts (ㄹ before ㅏ and before ㅔ)
// comes out of that as a blend of both drawings, a smudge. So a second round
// snaps every glyph to the best of the drawings the source itself gives its
// jamo in its syllables (for an initial, judging also in how many syllables
// the jamo then run into each other), anneals again with a pull towards the
// nearest such drawing, and a last pass drops pixels that merge jamo or stand
// alone where that costs little.
//
// From the start every initial is kept to its place: above the bar of a
// horizontal vowel and left of the stem of a vertical one (else the fit
// moves vowel strokes into the initials); vowels can be kept where the
// source draws them beside ㅇ. Chosen initials (FitParams::KeptInitials)
// keep one drawing of the source from the start, and the other glyphs are
// fitted around them. Syllables common in Korean prose weigh more. A
// drawing can be taken as whole connected pieces of the source's ink, so
// that a neighbour's stray pixels never cut it.
//
// Between the rounds every final set is split from the vowels drawn with it
// (finals stay below the vowel, as in the source), at the row where that
// costs least or at the empty row the source leaves between them; from then
// on the barred pixels cannot come back. The weights (FitParams) are chosen
// per source by how well the composed text reads
// (tests/text/legibility_test.cpp), not by the overlap alone: a higher IoU
// does not make a more legible face.
#include "jamo_fit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace fontgen {

using std::size_t;

namespace {

constexpr int kGlyphs = ost::kHangulGlyphs;
constexpr double kFloor = 0.62;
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

// Pixel counts of a syllable's composition against its target. `merge` are
// the extra pixels of one jamo that touch another jamo of the syllable (a
// wide initial against the first bar of ㅐ, say): they hurt reading far more
// than a gap, so they weigh more. `speck` are lone pixels where the target
// has none.
struct Counts {
  int inter = 0, fp = 0, fn = 0, merge = 0, speck = 0;
  Counts& operator+=(const Counts& o) {
    inter += o.inter, fp += o.fp, fn += o.fn, merge += o.merge, speck += o.speck;
    return *this;
  }
  Counts& operator-=(const Counts& o) {
    inter -= o.inter, fp -= o.fp, fn -= o.fn, merge -= o.merge, speck -= o.speck;
    return *this;
  }
};

// Pixels of `row` with no ink among their eight neighbours.
uint16_t Lone(uint16_t above, uint16_t row, uint16_t below) {
  const unsigned v = above | row | below;
  return static_cast<uint16_t>(row & ~(v << 1 | v >> 1 | above | below));
}

class Fitter {
 public:
  Fitter(const std::vector<Syllable>& syllables, const FitParams& params)
      : p_(params), syl_(syllables), users_(kGlyphs + 1), glyphs_(kGlyphs + 1, Bitmap16{}) {
    Bitmap16 all;
    all.fill(0xFFFF);
    allowed_.assign(kGlyphs + 1, all);
    for (size_t s = 0; s < syl_.size(); ++s)
      for (int part : Parts(syl_[s].Glyphs))
        if (part > 0 && part <= kGlyphs) users_[part].push_back(s);
    for (int g = 1; g <= kGlyphs; ++g)
      if (!users_[g].empty()) live_.push_back(g);
    if (p_.InitialsInPlace) InitialsInPlace();
  }

  std::vector<Bitmap16> Run() {
    Start();
    KeepDrawings();
    Greedy();
    Anneal(p_.AnnealSteps, kAnnealStart);
    Greedy();
    if (p_.SplitFinals) {
      SplitFinals();
      Greedy();
    }
    if (p_.SnapWeight > 0) {
      // Second round: every glyph pulled towards one real drawing of its jamo
      // (as the source draws it in one of its syllables) rather than a blend
      // of several placements, which reads as a smudge.
      Realisations();
      snap_ = p_.SnapWeight;
      for (int round = 0; round < p_.SnapRounds; ++round)
        for (int g : live_) Snap(g);
      if (p_.Polish) {
        Anneal(p_.AnnealSteps / 2, kAnnealStart / 2);
        Greedy();
      }
    }
    if (p_.CleanBudget > 0) Cleanup();
    DropSpecks();
    Borrow();
    return glyphs_;
  }

 private:
  double Score(const Counts& k) const {
    const double denom = k.inter + p_.ExtraWeight * k.fp + k.fn + (p_.MergeWeight - 1) * k.merge +
                         p_.SpeckWeight * k.speck;
    const double iou = denom <= 0 ? 1.0 : k.inter / denom;
    return iou - p_.FloorWeight * std::max(0.0, kFloor - iou);
  }

  // Pixels set in at least 70% of the syllables that use the glyph.
  void Start() {
    for (int g : live_)
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
          const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
          size_t n = 0;
          for (size_t s : users_[g]) n += (syl_[s].Target[r] & bit) != 0;
          if (n * 10 >= users_[g].size() * 7) glyphs_[g][r] |= bit & allowed_[g][r];
        }
    counts_.assign(syl_.size(), Counts{});
    for (size_t s = 0; s < syl_.size(); ++s)
      for (int r = 0; r < 16; ++r) counts_[s] += RowCounts(s, r);
  }

  uint16_t Row(int part, int r) const {
    return part > 0 && r >= 0 && r < 16 ? glyphs_[part][r] : uint16_t{0};
  }

  uint16_t Composed(const std::array<int, 3>& parts, int r) const {
    return static_cast<uint16_t>(Row(parts[0], r) | Row(parts[1], r) | Row(parts[2], r));
  }

  uint16_t Target(size_t s, int r) const { return r >= 0 && r < 16 ? syl_[s].Target[r] : 0; }

  // Counts of row r of syllable s.
  Counts RowCounts(size_t s, int r) const {
    const auto parts = Parts(syl_[s].Glyphs);
    const uint16_t t = syl_[s].Target[r];
    uint16_t merge = 0;
    for (int k = 0; k < 3; ++k) {
      const uint16_t own = Row(parts[k], r);
      uint16_t near = 0;  // the other jamo, grown by one pixel
      for (int j = 0; j < 3; ++j) {
        if (j == k) continue;
        for (int d = -1; d <= 1; ++d) {
          const uint16_t o = Row(parts[j], r + d);
          near |= static_cast<uint16_t>(o | o << 1 | o >> 1);
        }
      }
      merge |= own & ~t & near;
    }
    const uint16_t above = Composed(parts, r - 1), comp = Composed(parts, r),
                   below = Composed(parts, r + 1);
    const uint16_t speck = static_cast<uint16_t>(
        Lone(above, comp, below) & ~Lone(Target(s, r - 1), t, Target(s, r + 1)));
    Counts c;
    c.inter = std::popcount(static_cast<unsigned>(comp & t));
    c.fp = std::popcount(static_cast<unsigned>(comp & ~t & 0xFFFF));
    c.fn = std::popcount(static_cast<unsigned>(t & ~comp & 0xFFFF));
    c.merge = std::popcount(static_cast<unsigned>(merge));
    c.speck = std::popcount(static_cast<unsigned>(speck));
    return c;
  }

  Counts Band(size_t s, int r) const {
    Counts c;
    for (int q = std::max(0, r - 1); q <= std::min(15, r + 1); ++q) c += RowCounts(s, q);
    return c;
  }

  // Score change of flipping pixel (r, c) of glyph g; kept when `apply`.
  double Flip(int g, int r, int c, bool apply) {
    const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
    if (!(glyphs_[g][r] & bit) && !(allowed_[g][r] & bit)) return -1e9;  // never set
    if (frozen_[g]) return -1e9;
    double delta = 0;
    for (size_t s : users_[g]) {
      const Counts before = Band(s, r);
      glyphs_[g][r] ^= bit;
      const Counts after = Band(s, r);
      glyphs_[g][r] ^= bit;
      Counts next = counts_[s];
      next -= before;
      next += after;
      delta += syl_[s].Weight * (Score(next) - Score(counts_[s]));
      if (apply) counts_[s] = next;
    }
    if (snap_ > 0 && !real_[g].empty()) {
      const bool on = glyphs_[g][r] & bit;
      double best_before = 1e9, best_after = 1e9;
      for (size_t k = 0; k < real_[g].size(); ++k) {
        const int d = dist_[g][k], d2 = d + (((real_[g][k][r] & bit) != 0) == on ? 1 : -1);
        best_before = std::min(best_before, d * real_scale_[g][k]);
        best_after = std::min(best_after, d2 * real_scale_[g][k]);
        if (apply) dist_[g][k] = d2;
      }
      delta -= snap_ * std::sqrt(static_cast<double>(users_[g].size())) * (best_after - best_before);
    }
    if (apply) glyphs_[g][r] ^= bit;
    return delta;
  }

  // Initials keep to their own place: over a horizontal vowel (ㅗ ㅜ ㅡ,
  // ㅘ ㅢ ...) an initial has no ink at or below the highest row at which
  // any of its syllables draws the vowel's bar, and beside a vertical one
  // (ㅏ ㅓ ㅣ, ㅘ ㅢ ...) none at or right of the leftmost column of the
  // vowel's stem. Without this the fit moves the bar into the initials (each
  // initial then places it where its own syllables want it) and leaves the
  // vowel glyph without bar or stem: 온 reads as 은, 는 as 픈.
  void InitialsInPlace() {
    // Each syllable's bar is sought within a row of where the syllable of
    // the same vowel and final under ㅇ has it: a ring has no long stroke to
    // mistake for the bar (the longest stroke of 효 is ㅎ's, not ㅛ's; taken
    // for the bar it cut ㅎ to its top stroke in every syllable of the set).
    std::vector<std::vector<int>> ieung(22 * 28);  // [vowel * 28 + final]: bar rows
    for (size_t s = 0; s < syl_.size(); ++s) {
      const auto j = Jamo(syl_[s].Glyphs);
      if (j[0] == 12) ieung[j[1] * 28 + j[2]].push_back(BarRow(syl_[s].Target, 0, 15));
    }
    std::vector<int> bar_row(syl_.size()), stem_col(syl_.size());
    for (size_t s = 0; s < syl_.size(); ++s) {
      const auto j = Jamo(syl_[s].Glyphs);
      int near = -1;
      if (!ieung[j[1] * 28 + j[2]].empty()) {
        near = ieung[j[1] * 28 + j[2]].front();
      } else {
        // No such syllable (KS X 1001 lacks 옸, say): those of the vowel
        // under ㅇ with a final, or without one, as s has.
        for (int f = j[2] ? 1 : 0; f <= (j[2] ? 27 : 0); ++f)
          for (int row : ieung[j[1] * 28 + f]) near = std::max(near, row);
      }
      bar_row[s] = near < 0 ? BarRow(syl_[s].Target, 0, 15)
                            : BarRow(syl_[s].Target, std::max(0, near - 1), std::min(15, near + 1));
      stem_col[s] = StemColumn(syl_[s].Target);
    }
    for (int g = 1; g <= ost::kInitialGlyphs; ++g) {
      const int set = (g - 1) / 19;
      if (users_[g].empty()) continue;
      const bool bar = set != 0 && set != 5, stem = set == 0 || set == 5 || set == 3 || set == 4 || set == 7;
      int row = 16, col = 16;
      for (size_t s : users_[g]) {
        if (bar) row = std::min(row, bar_row[s]);
        if (stem && p_.InitialsBesideStem) col = std::min(col, stem_col[s]);
      }
      for (int r = 0; r < 16; ++r)
        allowed_[g][r] &= static_cast<uint16_t>(r >= row ? 0 : 0xFFFF << (16 - col));
    }
    if (p_.VowelsInPlace) VowelsInPlace();
  }

  // Vowels without a final keep to where the source draws them beside ㅇ
  // (grown by a pixel): each vowel glyph may only ink what the syllables of
  // the same vowel under ㅇ ink outside the ring. Else a vowel most of whose
  // syllables share one initial (ㅢ in 의) takes a part of that initial, and
  // one that meets initials of several widths draws a blend of their gaps
  // (ㅔ's tick run into the ring of 에).
  void VowelsInPlace() {
    std::vector<Bitmap16> own(22);  // [vowel]: its ink beside ㅇ
    std::vector<bool> known(22, false);
    for (size_t s = 0; s < syl_.size(); ++s) {
      const auto j = Jamo(syl_[s].Glyphs);
      if (j[0] != 12 || j[2] != 0) continue;
      const Bitmap16& b = syl_[s].Target;
      const bool horizontal = j[1] >= 9 && j[1] <= 20;
      const int bar = horizontal ? BarRow(b, 0, 15) : 16;
      // The ring: the piece of the leftmost ink above the bar.
      int ring_col = 16, ring_row = 0;
      for (int r = 0; r < bar; ++r)
        if (b[r] && std::countl_zero(b[r]) < ring_col) ring_col = std::countl_zero(b[r]), ring_row = r;
      for (const Bitmap16& piece : Pieces(b)) {
        if (ring_col < 16 && (piece[ring_row] & (0x8000 >> ring_col))) continue;
        for (int r = 0; r < 16; ++r) own[j[1]][r] |= piece[r];
      }
      known[j[1]] = true;
    }
    for (int set = 0; set < 2; ++set)
      for (int v = 1; v <= 21; ++v) {
        const int g = ost::kInitialGlyphs + 21 * set + v;
        if (!known[v] || users_[g].empty()) continue;
        for (int r = 0; r < 16; ++r) {
          uint16_t grown = 0;
          for (int d = -1; d <= 1; ++d)
            if (r + d >= 0 && r + d < 16) {
              const uint16_t o = own[v][r + d];
              grown |= static_cast<uint16_t>(o | o << 1 | o >> 1);
            }
          allowed_[g][r] &= grown;
        }
      }
  }

  // Jamo indices (initial 1..19, vowel 1..21, final 0..27) of a syllable.
  static std::array<int, 3> Jamo(const ost::TJamoGlyphs& g) {
    constexpr int kFinalBase = ost::kInitialGlyphs + ost::kVowelGlyphs;
    return {(g.Initial - 1) % 19 + 1, (g.Vowel - ost::kInitialGlyphs - 1) % 21 + 1,
            g.Final > 0 ? (g.Final - kFinalBase - 1) % 27 + 1 : 0};
  }

  // The bar of a horizontal vowel: the row of rows first..last with the
  // longest run of ink (the highest of equal ones).
  static int BarRow(const Bitmap16& b, int first, int last) {
    int best = 16, best_run = 0;
    for (int r = first; r <= last; ++r) {
      int run = 0;
      for (unsigned v = b[r]; v; v &= v << 1) ++run;
      if (run > best_run) best_run = run, best = r;
    }
    return best;
  }

  // The stem of a vertical vowel: the column with the longest run of ink
  // (the rightmost of equal ones).
  static int StemColumn(const Bitmap16& b) {
    int best = 16, best_run = 0;
    for (int c = 0; c < 16; ++c) {
      int run = 0, longest = 0;
      for (int r = 0; r < 16; ++r) {
        run = (b[r] & (0x8000 >> c)) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      if (longest >= best_run) best_run = longest, best = c;
    }
    return best;
  }

  // Keeps every final below the vowels it is drawn with, as the source does:
  // each final set gets one split row, above which its finals have no ink
  // and at and below which the vowels that go with it (the vowel sets used
  // with a final) have none. The row chosen per set is the one whose cleared
  // pixels cost the fit least; the pixels stay barred from then on.
  void SplitFinals() {
    constexpr int kVowelBase = ost::kInitialGlyphs, kFinalBase = kVowelBase + ost::kVowelGlyphs;
    for (int set = 0; set < 4; ++set) {
      std::vector<int> vowels, finals;
      for (int vs = 2; vs < 4; ++vs)
        for (int j = 1; j <= 21; ++j)
          if (ost::FinalSet(j) == set) vowels.push_back(kVowelBase + 21 * vs + j);
      for (int j = 1; j <= 27; ++j) finals.push_back(kFinalBase + 27 * set + j);
      // Pixels that a split at row `split` clears.
      auto cleared = [&](int split, auto&& each) {
        for (int g : vowels)
          for (int r = split; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
              if (glyphs_[g][r] & (0x8000 >> c)) each(g, r, c);
        for (int g : finals)
          for (int r = 0; r < split + Blank(); ++r)
            for (int c = 0; c < 16; ++c)
              if (glyphs_[g][r] & (0x8000 >> c)) each(g, r, c);
      };
      int best_split = 16;
      double best = -1e18;
      for (int split = 4; split <= 15; ++split) {
        double loss = 0;
        if (p_.SplitAtGaps) {
          loss = -SplitMisses(set, split);
        } else {
          cleared(split, [&](int g, int r, int c) { loss += Flip(g, r, c, false); });
        }
        if (loss > best) best = loss, best_split = split;
      }
      cleared(best_split, [&](int g, int r, int c) { Flip(g, r, c, true); });
      for (int g : vowels)
        for (int r = best_split; r < 16; ++r) allowed_[g][r] = 0;
      for (int g : finals)
        for (int r = 0; r < best_split + Blank(); ++r) allowed_[g][r] = 0;
    }
  }

  // Initials kept as the source draws them in their commonest syllable (a
  // ring blended from several placements is squared off and reads as ㅁ):
  // the pieces of that syllable's ink that lie wholly in the initial's place.
  // The other glyphs are fitted around them.
  void KeepDrawings() {
    for (int g = 1; g <= ost::kInitialGlyphs; ++g) {
      if (users_[g].empty() || !(p_.KeptInitials >> ((g - 1) % 19 + 1) & 1)) continue;
      size_t top = users_[g].front();
      for (size_t s : users_[g])
        if (syl_[s].Weight > syl_[top].Weight) top = s;
      for (size_t s : users_[g])
        if (std::find(p_.KeepFrom.begin(), p_.KeepFrom.end(), s) != p_.KeepFrom.end()) top = s;
      Bitmap16 keep{};
      for (const Bitmap16& piece : Pieces(syl_[top].Target)) {
        bool inside = true;
        for (int r = 0; r < 16; ++r) inside &= (piece[r] & ~allowed_[g][r]) == 0;
        if (inside)
          for (int r = 0; r < 16; ++r) keep[r] |= piece[r];
      }
      const int set = (g - 1) / 19;
      const bool stem = set == 0 || set == 3 || set == 4 || set == 5 || set == 7;
      if (stem && (p_.ShiftedInitials >> ((g - 1) % 19 + 1) & 1))
        for (auto& row : keep) row = static_cast<uint16_t>(row << p_.KeptShift);
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
          if ((glyphs_[g][r] ^ keep[r]) & (0x8000 >> c)) Flip(g, r, c, true);
      frozen_[g] = true;
    }
  }

  // With a blank split row neither vowels nor finals ink the split row.
  int Blank() const { return p_.SplitAtGaps > 1 ? 1 : 0; }

  // How many syllables (by weight) of final set `set` the source splits
  // elsewhere than at row `split`: their vowel ends before the last empty
  // row with ink above and below, their final starts after it.
  double SplitMisses(int set, int split) const {
    double misses = 0;
    for (const Syllable& syl : syl_) {
      const auto j = Jamo(syl.Glyphs);
      if (j[2] == 0 || ost::FinalSet(j[1]) != set) continue;
      int last = 15;
      while (last >= 0 && !syl.Target[static_cast<size_t>(last)]) --last;
      int gap = last;
      while (gap >= 0 && syl.Target[static_cast<size_t>(gap)]) --gap;
      if (gap <= 0) continue;  // the final runs into the vowel: no gap to split at
      if (Blank() ? gap != split : gap > split || gap + 1 < split) misses += syl.Weight;
    }
    return misses;
  }

  // Drops the pixels that run one jamo into another where the source keeps
  // them apart, and lone specks, when that costs little of the fit.
  void Cleanup() {
    for (int g : live_)
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
          const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
          if (!(glyphs_[g][r] & bit)) continue;
          bool harmful = false;
          for (size_t s : users_[g]) {
            const Counts before = Band(s, r);
            glyphs_[g][r] ^= bit;
            const Counts after = Band(s, r);
            glyphs_[g][r] ^= bit;
            harmful |= after.merge < before.merge || after.speck < before.speck;
          }
          if (harmful && Flip(g, r, c, false) > -p_.CleanBudget) Flip(g, r, c, true);
        }
  }

  // Lone pixels the source does not have read as dirt: each one left in a
  // composed syllable is dropped from the glyph that draws it unless that
  // costs the other syllables more than the budget (a drop can leave a
  // neighbour alone elsewhere, hence the rounds).
  void DropSpecks() {
    for (int round = 0; round < 16; ++round) {
      bool changed = false;
      for (size_t s = 0; s < syl_.size(); ++s) {
        const auto parts = Parts(syl_[s].Glyphs);
        for (int r = 0; r < 16; ++r) {
          const uint16_t lone =
              static_cast<uint16_t>(Lone(Composed(parts, r - 1), Composed(parts, r), Composed(parts, r + 1)) &
                                    ~Lone(Target(s, r - 1), Target(s, r), Target(s, r + 1)));
          for (int c = 0; c < 16; ++c)
            if (lone & (0x8000 >> c))
              for (int part : parts)
                if (part > 0 && (glyphs_[part][r] & (0x8000 >> c)) &&
                    Flip(part, r, c, false) > -p_.SpeckBudget) {
                  Flip(part, r, c, true);
                  changed = true;
                }
        }
      }
      if (!changed) break;
    }
  }

  // The drawings of each glyph's jamo in its syllables: the target less what
  // only the other jamo of the syllable explain.
  void Realisations() {
    real_.assign(kGlyphs + 1, {});
    dist_.assign(kGlyphs + 1, {});
    real_scale_.assign(kGlyphs + 1, {});
    std::vector<std::array<Bitmap16, 3>> drawn(syl_.size());
    for (size_t s = 0; s < syl_.size(); ++s) drawn[s] = Drawings(s);
    for (int g : live_) {
      for (size_t s : users_[g]) {
        const auto parts = Parts(syl_[s].Glyphs);
        Bitmap16 cand{};
        for (int k = 0; k < 3; ++k)
          if (parts[k] == g)
            for (int r = 0; r < 16; ++r) cand[r] = static_cast<uint16_t>(drawn[s][k][r] & allowed_[g][r]);
        if (std::find(real_[g].begin(), real_[g].end(), cand) == real_[g].end())
          real_[g].push_back(cand);
      }
      for (const auto& cand : real_[g]) {
        int d = 0, n = 0;
        for (int r = 0; r < 16; ++r) {
          d += std::popcount(static_cast<unsigned>(cand[r] ^ glyphs_[g][r]));
          n += std::popcount(static_cast<unsigned>(cand[r]));
        }
        dist_[g].push_back(d);
        real_scale_[g].push_back(1.0 / (n + 1));
      }
    }
  }

  // The target of syllable s split into the drawings of its three jamo.
  // Each connected piece of ink goes whole to the jamo whose glyph covers
  // most of it, so that a drawing is never cut by a neighbour's stray
  // pixels (a ring with a gap reads as another jamo); a piece two glyphs
  // share (jamo the source lets touch) is split pixel by pixel: what only
  // the other jamo explain is theirs.
  std::array<Bitmap16, 3> Drawings(size_t s) const {
    const auto parts = Parts(syl_[s].Glyphs);
    std::array<Bitmap16, 3> out{};
    const std::vector<Bitmap16> pieces =
        p_.WholePieces ? Pieces(syl_[s].Target) : std::vector<Bitmap16>{syl_[s].Target};
    for (const Bitmap16& piece : pieces) {
      int cover[3] = {0, 0, 0};
      for (int k = 0; k < 3; ++k)
        for (int r = 0; r < 16; ++r)
          cover[k] += std::popcount(static_cast<unsigned>(piece[r] & Row(parts[k], r)));
      const int best = static_cast<int>(std::max_element(cover, cover + 3) - cover);
      int second = 0;
      for (int k = 0; k < 3; ++k)
        if (k != best) second = std::max(second, cover[k]);
      for (int k = 0; k < 3; ++k) {
        if (!parts[k]) continue;
        for (int r = 0; r < 16; ++r) {
          if (p_.WholePieces && cover[best] > 0 && second * 4 < cover[best]) {
            if (k == best) out[k][r] |= piece[r];
            continue;
          }
          uint16_t others = 0;
          for (int j = 0; j < 3; ++j)
            if (j != k) others |= Row(parts[j], r);
          out[k][r] |= static_cast<uint16_t>(piece[r] & (Row(parts[k], r) | ~others));
        }
      }
    }
    return out;
  }

  // The 8-connected pieces of a bitmap.
  static std::vector<Bitmap16> Pieces(const Bitmap16& b) {
    std::vector<Bitmap16> out;
    Bitmap16 left = b;
    for (int r = 0; r < 16; ++r)
      while (left[r]) {
        Bitmap16 piece{};
        piece[r] = static_cast<uint16_t>(left[r] & -left[r]);  // one pixel, grown to its piece
        for (bool grew = true; grew;) {
          grew = false;
          for (int q = 0; q < 16; ++q) {
            uint16_t near = 0;
            for (int d = -1; d <= 1; ++d)
              if (q + d >= 0 && q + d < 16) near |= static_cast<uint16_t>(piece[q + d] | piece[q + d] << 1 | piece[q + d] >> 1);
            const uint16_t add = static_cast<uint16_t>(near & left[q] & ~piece[q]);
            if (add) piece[q] |= add, grew = true;
          }
        }
        for (int q = 0; q < 16; ++q) left[q] &= static_cast<uint16_t>(~piece[q]);
        out.push_back(piece);
      }
    return out;
  }

  // Moves glyph g to the drawing of its jamo that scores best, if that beats
  // where it is.
  void Snap(int g) {
    if (real_[g].empty() || frozen_[g]) return;
    const Bitmap16 start = glyphs_[g];
    // Initials are where one glyph meets both narrow and wide vowels; a
    // vowel or final may have to move away from a wide initial.
    const double contact = g <= ost::kInitialGlyphs ? p_.Contact : p_.VowelContact;
    auto total = [&] {
      double sum = 0;
      for (size_t s : users_[g])
        sum += syl_[s].Weight * (Score(counts_[s]) - contact * (counts_[s].merge > 0));
      return sum;
    };
    auto set_to = [&](const Bitmap16& b) {
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
          if ((glyphs_[g][r] ^ b[r]) & (0x8000 >> c)) Flip(g, r, c, true);
    };
    double best = total() - SnapCost(g);
    Bitmap16 best_glyph = start;
    for (const Bitmap16& cand : std::vector<Bitmap16>(real_[g])) {
      set_to(cand);
      const double v = total() - SnapCost(g);
      if (v > best) best = v, best_glyph = cand;
    }
    set_to(best_glyph);
  }

  double SnapCost(int g) const {
    double best = 1e9;
    for (size_t k = 0; k < real_[g].size(); ++k) best = std::min(best, dist_[g][k] * real_scale_[g][k]);
    return snap_ * std::sqrt(static_cast<double>(users_[g].size())) * best;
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

  void Anneal(long steps, double start) {
    uint64_t seed = 0x9E3779B97F4A7C15ull ^ (p_.Seed * 0xD1B54A32D192ED03ull);
    auto next = [&] {
      seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
      return seed;
    };
    for (long step = 0; step < steps; ++step) {
      const double temp = start * (1.0 - static_cast<double>(step) / static_cast<double>(steps));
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

  const FitParams p_;
  const std::vector<Syllable>& syl_;
  std::vector<std::vector<size_t>> users_;
  std::vector<int> live_;
  std::vector<Bitmap16> glyphs_;
  std::vector<Bitmap16> allowed_;  // pixels each glyph may have
  std::vector<bool> frozen_ = std::vector<bool>(kGlyphs + 1, false);  // glyphs kept as they are
  std::vector<Counts> counts_;
  double snap_ = 0;                                // weight of the distance below
  std::vector<std::vector<Bitmap16>> real_;        // per glyph: its jamo's drawings
  std::vector<std::vector<int>> dist_;             // pixels from each drawing
  std::vector<std::vector<double>> real_scale_;    // 1 / (pixels of the drawing + 1)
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

std::vector<Bitmap16> FitJamo(const std::vector<Syllable>& syllables, const FitParams& params) {
  return Fitter(syllables, params).Run();
}

}  // namespace fontgen
