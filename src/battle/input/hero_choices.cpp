// The hero's answers to what an action asks while it runs (the listener, the
// bow's target, a leap's cell, a spell's or a curse's target), each chosen
// on the grid, and the chant and rune rings chosen before the chant's rule.
#include "battle/actions/choices.h"
#include "battle/actions/skills.h"
#include "battle/input/input.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

namespace {

constexpr uint16_t kChantRingFirst = 33, kRuneRingFirst = 42;
constexpr int32_t kChantRingStride = 3, kRuneRingStride = 8;
constexpr int32_t kLeapRange = 7;

int32_t UnitOn(int32_t x, int32_t y) { return BattleMap ? BattleMap->GetCell(kBattleLayerOccupancy, x, y) : 0; }

// When the game's closing is looked at while a unit is asked for: before
// each question, or after each answer.
enum class TClosing : uint8_t { BeforeAsking, AfterAnswer };

// The unit on the cell within range the player chooses, asked again (from
// the unit's own cell) until takes holds for it; 0 when the player backs out
// or the game is closing.
template <class Takes>
int32_t AskUnit(TBattleUnit& u, int32_t range, TClosing closing, Takes takes) {
  for (;;) {
    if (closing == TClosing::BeforeAsking && BattleClosing()) return 0;
    int32_t x = u.X, y = u.Y;
    if (ChooseCellInRange(u, x, y, range) != 13) return 0;
    if (closing == TClosing::AfterAnswer && BattleClosing()) return 0;
    const int32_t n = UnitOn(x, y);
    if (takes(n)) return n;
  }
}

class THeroActionChooser final : public TActionChooser {
 public:
  int32_t Listener(TBattleUnit& speaker) override {
    if (!AnyListenerInRange(speaker)) return 0;
    return AskUnit(speaker, kCheerRange, TClosing::AfterAnswer,
                   [&](int32_t n) { return CanHearCheer(speaker, n); });
  }

  int32_t BowTarget(TBattleUnit& archer) override {
    if (!AnyBowTargetInRange(archer)) return 0;
    return AskUnit(archer, kBowRange, TClosing::AfterAnswer,
                   [&](int32_t n) { return BowCanShoot(archer, n) && n != CurrentActor; });
  }

  // Asked again while the cell holds a unit.
  bool LeapCell(TBattleUnit& u, int32_t& x, int32_t& y) override {
    for (;;) {
      if (ChooseCellInRange(u, x, y, kLeapRange) != 13 || BattleClosing()) return false;
      if (BattleMap && UnitOn(x, y) == 0) return true;
    }
  }

  bool SpellCell(TBattleUnit& caster, int32_t& x, int32_t& y) override {
    SelectCell(caster, x, y);
    return LastChooserKey == 13 && !BattleClosing();
  }

  int32_t SpellUnit(TBattleUnit& caster, const TSpellInfo& spell) override {
    return AskUnit(caster, spell.Range, TClosing::BeforeAsking,
                   [&](int32_t n) { return TakesUnitSpell(spell, n); });
  }

  int32_t CurseTarget(TBattleUnit& caster) override { return ChooseCurseTarget(caster); }
};

}  // namespace

TActionChooser& HeroActionChooser() {
  static THeroActionChooser chooser;
  return chooser;
}

int32_t ChooseCurseTarget(TBattleUnit& caster) {
  return AskUnit(caster, kCurseRange, TClosing::BeforeAsking, [](int32_t n) { return n > 0 && UnitAt(n); });
}

int32_t ChooseRune(TBattleUnit& u) {
  const int32_t k = RunesOffered(u);
  if (k < 1) return 0;
  const int32_t q = RingMenu(u, k, kRuneRingStride, kRuneRingFirst, 0);
  if (q < 0) return 0;  // left; an end of turn the ring marked itself
  return ((k - q) % k + k) % k + 1;
}

void ChantFromRings(TBattleUnit& u, int32_t sx, int32_t sy) {
  for (;;) {
    if (BattleClosing()) return;
    // The ring's offsets 0, 1, 2 are the chant's add, clear and cast.
    const int32_t offset = RingMenu(u, 3, kChantRingStride, kChantRingFirst, 0);
    if (offset == kRingEndTurn) BattleState.EndTurn = 1;
    const int32_t action = offset < 0 ? 0 : offset + kChantAdd;
    const int32_t rune = action == kChantAdd ? ChooseRune(u) : 0;
    const bool refused = u.ChantRune(sx, sy, action, rune, &HeroActionChooser());
    // A hero whose rune was refused is offered the chant ring again.
    if (!refused || u.Id < 1 || u.Id > kMaxHeroes) return;
  }
}

}  // namespace ost
