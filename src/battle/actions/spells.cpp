// Casting a chant: the code looked up among the spells (else handed to the
// curses), the announcement, the target, and the spells of the ground: the
// wind, the wrath of the earth, the floor marks and the heal.
#include <algorithm>
#include <utility>

#include "battle/actions/spell_parts.h"
#include "battle/actions/flush.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/damage.h"
#include "battle/rules/decision.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr uint32_t kAnnounceTicks = 150;
constexpr uint16_t kBlockGlow = 1194, kSpark = 1091, kSparkle = 1103;

TBattleTask<> Announce(TBattleUnit& u, const TSpellInfo& s) {
  const std::string line = Cp949FromUtf8(s.Line), name = Cp949FromUtf8(s.Name);
  co_await Speak(u, line, name, kAnnounceTicks);
}

// The block's cell as a cell target: the given cell 100 x + y (Value 1),
// else the caster's side's answer; Value 0 when there is none.
TBattleTask<TAnswer> CellTarget(TBattleUnit& u, const TSpellInfo& s, int32_t target) {
  if (target > 0) co_return TAnswer{1, target / 100, target % 100};
  TDecision d;
  d.Kind = TDecisionKind::SpellCell;
  d.Unit = u.Id;
  d.Spell = &s;
  co_return co_await Ask(std::move(d));
}

// The unit a unit spell goes to: the given target, else the caster's side's
// answer; null for none and for one that is no valid unit.
TBattleTask<TBattleUnit*> UnitTarget(TBattleUnit& u, const TSpellInfo& s, int32_t target) {
  if (target <= 0) {
    TDecision d;
    d.Kind = TDecisionKind::SpellUnit;
    d.Unit = u.Id;
    d.Range = s.Range;
    d.Spell = &s;
    const TAnswer a = co_await Ask(std::move(d));
    target = a.Value;
  }
  co_return TakesUnitSpell(s, target) ? UnitAt(target) : nullptr;
}

// Nine frames of the red glow over the block around (x, y).
TBattleTask<> BlockGlow(int32_t x, int32_t y) {
  for (int i = 0; i < 9 && !BattleClosing(); ++i) {
    co_await NextFrame(1, 0, 0);
    BattleShown().Images.push_back(
        TShownImage{CellScreenX(x, y) - 100, CellScreenY(x, y) - 80, kBlockGlow, 50, TShownHow::GlowRed, true});
    co_await PresentFrame();
  }
}

void Wind(TCast& c) {
  PlayMagicSound(TMagicSound::Spell);
  static constexpr uint8_t kDirection[4] = {1, 3, 0, 2};
  BattleShown().Winds.push_back(TShownWind{1000, kDirection[std::clamp(c.Caster.Facing / 4, int32_t(0), int32_t(3))]});
}

TBattleTask<> WrathOfTheEarth(TCast& c, int32_t cx, int32_t cy) {
  PlayMagicSound(TMagicSound::Spell);
  co_await BlockGlow(cx, cy);
  for (int32_t y = cy - 1; y <= cy + 1; ++y)
    for (int32_t x = cx - 1; x <= cx + 1; ++x)
      if (TBattleMap::OnGrid(x, y))
        SpawnEffect(CellScreenX(x, y) - 20, CellScreenY(x, y) - 30, kSpark, 100, 12, 0,
                    -10 - plat::Random(20), 5 + plat::Random(5), 3, kEffectAddTrail);
  PlayMagicSound(TMagicSound::Firework);
  co_await ShakeBlock(cx, cy, [&c](TBattleUnit& u) {
    const int32_t d = ResistedDamage(plat::Random(50) + 10 * c.K, u.Resistance);
    DealMagic(u, d);
  });
}

TBattleTask<> MarkBlock(int32_t cx, int32_t cy, uint8_t mark) {
  PlayMagicSound(TMagicSound::Spell);
  co_await BlockGlow(cx, cy);
  if (BattleMap)
    for (int32_t y = cy - 1; y <= cy + 1; ++y)
      for (int32_t x = cx - 1; x <= cx + 1; ++x)
        // A mark stays until the clearing, which wipes all nine.
        if (mark == kMarkNone || BattleMap->GetCell(kBattleLayerFloorMark, x, y) == kMarkNone)
          BattleMap->SetCell(kBattleLayerFloorMark, x, y, mark);
  PlayMagicSound(TMagicSound::Spell);
}

TBattleTask<> TouchOfTheForest(TCast& c) {
  TBattleUnit& u = c.Caster;
  TBattleUnit& t = *c.Target;
  if (&t != &u) u.Facing = FacingToward(t.ScreenLeft() - u.ScreenLeft(), t.ScreenTop() - u.ScreenTop());
  u.Mode = kModeWaiting;
  BattleOffset(u.Id).X = -10;
  PlayMagicSound(TMagicSound::Spell);
  for (int i = 0; i < 24 && !BattleClosing(); ++i) {
    t.Glowing = 1;
    SpawnEffect(t.ScreenLeft() + plat::Random(40), t.ScreenTop() + plat::Random(30), kSparkle, 5, 2, 0, 3,
                8, 4, kEffectAddTrail);
    co_await NextFrame(1, 0, 1);
  }
  DealMagic(t, MagicDamage(t, -(10 * c.K) - plat::Random(60), true));
  co_await TakePendingHeal(t);
  t.Glowing = 0;
  BattleOffset(u.Id).X = 0;
  u.Mode = c.Mode;
  CurrentActor = u.Id;
}

// "13" and "42" follow their target with the camera while they play; "42"
// does nothing for a dead target.
TBattleTask<> RunUnitSpell(TCast& c, const std::string& code) {
  TBattleUnit& u = c.Caster;
  if (code == "42" && !c.Target->IsAlive()) {
    c.Target = nullptr;
    co_return;
  }
  if (code == "13" || code == "42") {
    co_await FlushDamageAndPan(u.X, u.Y, c.Target->X, c.Target->Y);
    CurrentActor = c.Target->Id;
  }
  if (code == "13")
    co_await FireFang(c);
  else if (code == "651")
    co_await MirrorOfDesire(c);
  else if (code == "4213" || code == "742137")
    co_await Lightning(c, code == "742137");
  else
    co_await TouchOfTheForest(c);
}

}  // namespace

int32_t FacingToward(int32_t vx, int32_t vy) {
  if (vx > 0) return vy > 0 ? kFacingPlusX : kFacingMinusY;
  return vy > 0 ? kFacingPlusY : kFacingMinusX;
}

TBattleTask<> CastSpell(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target) {
  if (target < 0) {
    // A cancelled chant.
    u.RuneCount = 0;
    u.Chanting = 0;
    u.Glowing = 0;
    u.ReleaseParticles();
    co_return;
  }
  TCast c{u, sx, sy, u.Mode, u.RuneLevel};
  BattleRandomize();
  const std::string code = SpellCodeOf(u);
  if (const TSpellInfo* s = FindSpell(code)) {
    if (s->Target != TSpellTarget::None) co_await Announce(u, *s);
    if (s->Target == TSpellTarget::None) {
      Wind(c);
    } else if (s->Target == TSpellTarget::Cell) {
      const TAnswer cell = co_await CellTarget(u, *s, target);
      if (cell.Value != 0) {
        if (s->MarkSpell)
          co_await MarkBlock(cell.X, cell.Y, s->Mark);
        else
          co_await WrathOfTheEarth(c, cell.X, cell.Y);
      }
    } else {
      c.Target = co_await UnitTarget(u, *s, target);
      if (c.Target) co_await RunUnitSpell(c, s->Code);
    }
  } else if (code.empty() || IsCurseCode(code)) {
    const bool announced = co_await AnnounceCurse(u, code);
    if (announced) {
      if (target <= 0) {
        target = (co_await Ask(Question(TDecisionKind::CurseTarget, u.Id, kCurseRange))).Value;
      }
      co_await u.CastCurse(sx, sy, target, code);
    }
  }
  if (CurrentActor != u.Id) {
    if (c.Target) co_await FlushDamageAndPan(c.Target->X, c.Target->Y, u.X, u.Y);
    CurrentActor = u.Id;
  }
}

}  // namespace ost
