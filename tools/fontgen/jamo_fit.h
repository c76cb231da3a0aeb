// Solves for the jamo glyphs of a 16 x 16 Hangul font (the fixed 8/4/4 set
// layout) that best reproduce a source font's precomposed syllables.
#pragma once
#include <cstdint>
#include <vector>

#include "hangul_source.h"
#include "text/johab_layout.h"

namespace fontgen {

struct Syllable {
  ost::TJamoGlyphs Glyphs;  // glyph numbers (1..344) that compose it
  Bitmap16 Target{};        // the source font's own glyph
  double Weight = 1.0;      // how much its fit counts (common syllables count more)
};

// Weights of the fit, tuned per source font.
struct FitParams {
  double FloorWeight = 3.0;   // slope of the penalty below an IoU of 0.62
  double SnapWeight = 0.6;    // pull towards one real drawing of each jamo (0: none)
  double Contact = 0.0;       // cost of a syllable whose jamo touch, when snapping an initial
  double VowelContact = 0.0;  // the same when snapping a vowel or a final
  double CleanBudget = 0.05;  // score the cleanup may give up per pixel dropped
  double ExtraWeight = 1.0;   // weight of a pixel the source lacks, against one missing
  double MergeWeight = 1.5;   // weight of such a pixel where it runs two jamo together
  double SpeckWeight = 0.0;   // further weight of a lone pixel the source lacks
  double SpeckBudget = 1e9;  // score a lone pixel's drop may cost the fit
  double CommonWeight = 1.0;  // weight of the common syllables (common_syllables.h)
  double RankWeight = 0.0;    // more for the commonest of them, falling with rank
  bool WholePieces = true;    // drawings take connected pieces of ink whole
  int SnapRounds = 1;         // passes over all glyphs choosing their drawings
  bool Polish = true;         // pixel search after the drawings are chosen
  bool SplitFinals = true;    // finals strictly below their vowels
  int SplitAtGaps = 0;        // split at the source's empty row (2: kept empty), not where it costs least
  bool InitialsInPlace = true;     // initials above a vowel's bar
  bool InitialsBesideStem = true;  // and left of its stem
  bool VowelsInPlace = false;      // vowels without a final where the source draws them beside ㅇ
  uint32_t KeptInitials = 0;       // bit i: initial i (1..19) keeps one source drawing
  uint32_t ShiftedInitials = 0;    // of those, the ones beside a stem moved left
  int KeptShift = 0;               // by so many columns
  std::vector<size_t> KeepFrom = {};  // syllables whose drawing a kept initial takes (else its commonest)
  long AnnealSteps = 6'000'000;  // first round; the second takes half
  uint64_t Seed = 0;             // varies the annealing's random walk
};

// glyphs[g] for g = 1..344 (index 0 unused). Every glyph that no syllable
// uses is copied from the same jamo in a set that has it.
std::vector<Bitmap16> FitJamo(const std::vector<Syllable>& syllables, const FitParams& params = {});

Bitmap16 Compose(const std::vector<Bitmap16>& glyphs, const ost::TJamoGlyphs& g);
double Iou(const Bitmap16& a, const Bitmap16& b);

}  // namespace fontgen
