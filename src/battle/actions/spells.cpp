// Casting a chant: the code looked up among the spells (else handed to the
// curses), the announcement, the target, and the spells of the ground: the
// wind, the wrath of the earth, the floor marks and the heal.
#include <algorithm>
#include <vector>

#include "battle/rules/damage.h"
#include "battle/rules/grid.h"
#include "battle/actions/choices.h"
#include "battle/actions/flush.h"
#include "battle/rules/effects.h"
#include "battle/rules/magic.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/screen.h"
#include "actions/spell_parts.h"
#include "platform/random.h"
#include "shell/voice.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr uint32_t kAnnounceTicks = 150;
constexpr uint16_t kBlockGlow = 1194, kSpark = 1091, kSparkle = 1103;

void Announce(TBattleUnit& u, const TSpellInfo& s) {
  const std::string line = Cp949FromUtf8(s.Line), name = Cp949FromUtf8(s.Name);
  BattleScreen().Speak(u, line, name, kAnnounceTicks);
}

// The block's cell as a cell target: the given cell 100 x + y, else the
// chooser's; false when there is none.
bool CellTarget(TBattleUnit& u, int32_t target, TActionChooser* chooser, int32_t& x, int32_t& y) {
  if (target > 0) {
    x = target / 100;
    y = target % 100;
    return true;
  }
  return chooser && chooser->SpellCell(u, x, y);
}

// The unit a unit spell goes to: the given target, else the chooser's; null
// for none and for one that is no valid unit.
TBattleUnit* UnitTarget(TBattleUnit& u, const TSpellInfo& s, int32_t target, TActionChooser* chooser) {
  if (target <= 0) target = chooser ? chooser->SpellUnit(u, s) : 0;
  return TakesUnitSpell(s, target) ? UnitAt(target) : nullptr;
}

// Nine frames of the red glow over the block around (x, y).
void BlockGlow(int32_t x, int32_t y) {
  for (int i = 0; i < 9 && !BattleClosing(); ++i) {
    BattleScreen().Frame(1, 0, 0);
    BattleScreen().GlowImageRed(CellScreenX(x, y) - 100, CellScreenY(x, y) - 80,
                                kBlockGlow + BattleState.CursorBlink, 50);
    BattleScreen().Present();
  }
}

void Wind(TCast& c) {
  PlayMagicSound(TMagicSound::Spell);
  BattleState.WindFrames = 1000;
  static constexpr uint8_t kDirection[4] = {1, 3, 0, 2};
  BattleState.WindDirection = kDirection[std::clamp(c.Caster.Facing / 4, int32_t(0), int32_t(3))];
}

void WrathOfTheEarth(TCast& c, int32_t cx, int32_t cy) {
  PlayMagicSound(TMagicSound::Spell);
  BlockGlow(cx, cy);
  for (int32_t y = cy - 1; y <= cy + 1; ++y)
    for (int32_t x = cx - 1; x <= cx + 1; ++x)
      if (TBattleMap::OnGrid(x, y))
        SpawnEffect(CellScreenX(x, y) - 20, CellScreenY(x, y) - 30, kSpark, 100, 12, 0,
                    -10 - plat::Random(20), 5 + plat::Random(5), 3, kEffectAddTrail);
  PlayMagicSound(TMagicSound::Firework);
  ShakeBlock(cx, cy, [&c](TBattleUnit& u) {
    const int32_t d = ResistedDamage(plat::Random(50) + 10 * c.K, u.Resistance);
    DealMagic(u, d);
  });
}

void MarkBlock(int32_t cx, int32_t cy, uint8_t mark) {
  PlayMagicSound(TMagicSound::Spell);
  BlockGlow(cx, cy);
  if (BattleMap)
    for (int32_t y = cy - 1; y <= cy + 1; ++y)
      for (int32_t x = cx - 1; x <= cx + 1; ++x)
        // A mark stays until the clearing, which wipes all nine.
        if (mark == kMarkNone || BattleMap->GetCell(kBattleLayerFloorMark, x, y) == kMarkNone)
          BattleMap->SetCell(kBattleLayerFloorMark, x, y, mark);
  PlayMagicSound(TMagicSound::Spell);
}

void TouchOfTheForest(TCast& c) {
  TBattleUnit& u = c.Caster;
  TBattleUnit& t = *c.Target;
  if (&t != &u) u.Facing = FacingToward(t.ScreenLeft() - u.ScreenLeft(), t.ScreenTop() - u.ScreenTop());
  u.Mode = kModeWaiting;
  u.OffsetX = -10;
  PlayMagicSound(TMagicSound::Spell);
  for (int i = 0; i < 24 && !BattleClosing(); ++i) {
    t.Glowing = 1;
    SpawnEffect(t.ScreenLeft() + plat::Random(40), t.ScreenTop() + plat::Random(30), kSparkle, 5, 2, 0, 3,
                8, 4, kEffectAddTrail);
    BattleScreen().Frame(1, 0, 1);
  }
  DealMagic(t, MagicDamage(t, -(10 * c.K) - plat::Random(60), true));
  TakePendingHeal(t);
  t.Glowing = 0;
  u.OffsetX = 0;
  u.Mode = c.Mode;
  CurrentActor = u.Id;
}

// "13" and "42" follow their target with the camera while they play; "42"
// does nothing for a dead target.
void RunUnitSpell(TCast& c, const std::string& code) {
  TBattleUnit& u = c.Caster;
  if (code == "42" && !c.Target->IsAlive()) {
    c.Target = nullptr;
    return;
  }
  if (code == "13" || code == "42") {
    FlushDamageAndPan(u.X, u.Y, c.Target->X, c.Target->Y);
    CurrentActor = c.Target->Id;
  }
  if (code == "13")
    FireFang(c);
  else if (code == "651")
    MirrorOfDesire(c);
  else if (code == "4213" || code == "742137")
    Lightning(c, code == "742137");
  else
    TouchOfTheForest(c);
}

}  // namespace

void PlayMagicSound(TMagicSound sound) {
  const int entry = int(sound);
  if (SharedVoice && entry >= 0 && entry < kBattleSoundCount) SharedVoice->PlayWave(BattleSounds[entry]);
}

int32_t FacingToward(int32_t vx, int32_t vy) {
  if (vx > 0) return vy > 0 ? kFacingPlusX : kFacingMinusY;
  return vy > 0 ? kFacingPlusY : kFacingMinusX;
}

void ShakeBlock(int32_t cx, int32_t cy, const std::function<void(TBattleUnit&)>& strike) {
  std::vector<TBattleUnit*> hit;
  if (BattleMap)
    for (int32_t y = cy - 1; y <= cy + 1; ++y)
      for (int32_t x = cx - 1; x <= cx + 1; ++x)
        if (TBattleUnit* u = UnitAt(BattleMap->GetCell(kBattleLayerOccupancy, x, y))) hit.push_back(u);
  for (TBattleUnit* u : hit) {
    u->Mode = kModeFixedImage;
    u->ImageNo = uint16_t(u->ImageNo + 16);
  }
  for (int32_t f = 1; f <= 16 && !BattleClosing(); ++f) {
    for (TBattleUnit* u : hit) u->OffsetX = (u->Id + f) % 2 ? 4 : -4;
    BattleScreen().Frame(1, 0, 1);
  }
  for (TBattleUnit* u : hit) {
    u->OffsetX = 0;
    u->ImageNo = uint16_t(u->ImageNo - 16);
    u->Mode = u->Id == CurrentActor ? kModeActionMenu : kModeIdle;
    strike(*u);
  }
}

void TBattleUnit::CastSpell(int32_t sx, int32_t sy, int32_t target, TActionChooser* chooser) {
  if (target < 0) {
    // A cancelled chant.
    RuneCount = 0;
    Chanting = 0;
    Glowing = 0;
    ReleaseParticles();
    return;
  }
  TCast c{*this, sx, sy, Mode, RuneLevel};
  plat::Randomize();
  const std::string code = SpellCodeOf(*this);
  if (const TSpellInfo* s = FindSpell(code)) {
    if (s->Target != TSpellTarget::None) Announce(*this, *s);
    if (s->Target == TSpellTarget::None) {
      Wind(c);
    } else if (s->Target == TSpellTarget::Cell) {
      int32_t x = 0, y = 0;
      if (CellTarget(*this, target, chooser, x, y)) {
        if (s->MarkSpell)
          MarkBlock(x, y, s->Mark);
        else
          WrathOfTheEarth(c, x, y);
      }
    } else if ((c.Target = UnitTarget(*this, *s, target, chooser)) != nullptr) {
      RunUnitSpell(c, s->Code);
    }
  } else if ((code.empty() || IsCurseCode(code)) && AnnounceCurse(*this, code)) {
    if (target <= 0) target = chooser ? chooser->CurseTarget(*this) : 0;
    CastCurse(sx, sy, target, code);
  }
  if (CurrentActor != Id) {
    if (c.Target) FlushDamageAndPan(c.Target->X, c.Target->Y, X, Y);
    CurrentActor = Id;
  }
}

}  // namespace ost
