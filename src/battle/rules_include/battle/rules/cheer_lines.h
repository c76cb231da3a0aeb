// The cheer between two units: the table of lines, answers and strengths, and
// what a cheer does to its listener.
#pragma once
#include <cstdint>

namespace ost {

class TBattleUnit;

// The cheer table: what a hero of kind Speaker calls to one of kind Listener
// (0..7), the answer and the strength. UTF-8 here; shown as code page 949.
struct TCheerData {
  const char* Line;
  const char* Reply;
  int32_t Bonus;
};
constexpr int kCheerKinds = 8;
extern const TCheerData CheerTable[kCheerKinds][kCheerKinds];

// The strength of a cheer for the speaker's action points (AP below -10
// fifth, -10..-1 quarter, 0 and more half), and what it does to the
// listener: its wait shortened by it (never below 0), its fatigue eased by a
// fifth of it.
int32_t CheerStrength(int32_t bonus, int32_t speaker_ap);
void ApplyCheer(TBattleUnit& listener, int32_t strength);
// A unit that the speaker may encourage: present, alive, not the speaker, of a
// kind the table has (0..7). An enemy speaker takes only its own side.
bool CanHearCheer(const TBattleUnit& speaker, int32_t listener);

}  // namespace ost
