// Construction, statistics, the aura's start, the image shown and the pose of
// a battle unit.
#include <algorithm>

#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/units.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost {

// Slots count from 1, heroes first and enemies after kMaxHeroes. Each slot owns its unit.
std::unique_ptr<TBattleUnit> BattleUnits[kMaxBattleUnits + 1];

// The returned pointer is borrowed from the slot. Making a unit under a used number destroys the
// old one, so pointers kept to it become invalid. A number out of range gives null.
TBattleUnit* CreateBattleUnit(int32_t number, int32_t x, int32_t y, int32_t facing,
                              uint16_t base_image) {
  if (number < 1 || number > kMaxBattleUnits) return nullptr;
  ReleaseBattleUnit(number);
  auto unit = std::make_unique<TBattleUnit>();
  unit->Init(number, x, y, facing, base_image);
  BattleUnits[number] = std::move(unit);
  return BattleUnits[number].get();
}

void ReleaseBattleUnit(int32_t number) {
  if (number < 1 || number > kMaxBattleUnits || !BattleUnits[number]) return;
  BattleUnits[number].reset();
}

void TBattleUnit::Init(int32_t number, int32_t x, int32_t y, int32_t facing,
                       uint16_t base_image) {
  ImageNo = base_image;
  SetImage(base_image);
  Facing = facing;
  Id = number;
  X = StartX = x;
  Y = StartY = y;
  if (BattleMap) BattleMap->SetCell(kBattleLayerOccupancy, x, y, uint8_t(number));
  Mode = kModeIdle;
  ImageHeld = false;
  // Every making has a serial of its own, so that the view sees a new unit
  // even when it is made under the number of one before it.
  static uint32_t made = 0;
  // Skips 0 when the counter wraps, so no made unit carries serial 0.
  if (++made == 0) made = 1;
  Made = made;
  // Clears what a former unit of this number left, or the new one would stand displaced from its
  // cell.
  BattleOffset(number) = TShownOffset{};
  StanceCount = 0;
  StatusCount = 0;
  StanceKinds.fill(0);

  const int kind = KindOfBaseImage(base_image);
  if (kind < 0) {
    // Not a kind of the roster: kind 0's level rules, no names.
    Kind = 0;
    Name.clear();
    Surname.clear();
    SetAgility(0);
    InitStats(0, 0, 0);
    // InitStats has just copied the counter animation of kind 0, which does not belong to this
    // unit.
    StanceFrames[1] = 0;
    StanceImages[1] = 0;
  } else {
    const TUnitKind& k = UnitKinds[kind];
    Kind = uint8_t(kind);
    Name = Cp949FromUtf8(k.Name);
    Surname = Cp949FromUtf8(k.Surname);
    SetAgility(k.Agility + (k.AgilityRandom > 0 ? plat::Random(k.AgilityRandom) : 0));
    InitStats(k.ActionPower, k.Movement, 0);
  }
  // Must come last: it adjusts the action power, agility and movement set above, and replaces the
  // provisional HP and defence. Level 0 asks for a level by the kind's rule.
  InitLevel(0);
}

// Kind must be set first, since it picks the table row. The unit starts with one Counter ready,
// before it has planned anything.
void TBattleUnit::InitStats(uint8_t action_power, uint8_t movement, uint8_t defence) {
  ActionPower = action_power;
  Movement = MovementLeft = movement;
  MoveAllowance = uint8_t(std::clamp<int32_t>(std::min<int32_t>(AP / 3, MovementLeft), 0, 255));
  HP = 300;
  Pending = 0;
  Runes.fill(0);
  RuneCount = 0;
  StanceLimit = 3;
  Fatigue = 0;
  StanceCount = 1;
  StanceKinds[1] = kStanceCounter;
  SavedStanceCount = 0;
  Defence = defence;
  ComboHits = 0;
  AIRoll = 0;
  const TUnitKind& k = UnitKinds[Kind];
  StanceFrames[1] = k.StanceFrames;
  StanceImages[1] = k.StanceImage;
}

void TBattleUnit::InitLevel(int32_t level) {
  const TUnitKind& k = UnitKinds[Kind < kUnitKinds ? Kind : 0];
  ClassTitle = Cp949FromUtf8(k.ClassTitle);
  if (level != 0)
    Level = std::clamp(level, int32_t(1), kMaxUnitLevel);
  else
    Level = k.FixedLevel ? 5 : 1 + plat::Random(7);
  MaxHP = 50 * Level + 50;
  HP = MaxHP;
  // Relative to the current values: a second call adds to the first one's.
  ActionPower = uint8_t(std::clamp<int32_t>(ActionPower + 2 * Level - 6, 0, 255));
  Agility = Agility + 8 - 2 * Level;
  Movement = uint8_t(std::clamp<int32_t>(Movement + Level / 2 - 2, 3, 255));
  ArmourWeight = 20;

  BattleRandomize();
  Strength = 20 + plat::Random(50);
  RuneLevel = 0;
  Resistance = 5 * Level - 5;
  Defence = plat::Random(40);
  Reflexes = 20 + plat::Random(50);
  WeaponSkill = 30 + plat::Random(60);
  // A negative table entry keeps the roll above; 0 is a real value and replaces it.
  if (k.Strength >= 0) Strength = k.Strength;
  RuneLevel = uint8_t(k.RuneLevel);
  if (k.Resistance >= 0) Resistance = k.Resistance;
  if (k.Defence >= 0) Defence = k.Defence;
  if (k.Reflexes >= 0) Reflexes = k.Reflexes;
  if (k.HeroWeaponSkill >= 0) WeaponSkill = k.HeroWeaponSkill;
  if (Id > kMaxHeroes) WeaponSkill = 30 + plat::Random(60);  // enemies draw theirs
  StrengthBonus = k.StrengthBonus;
}

void TBattleUnit::ReleaseParticles() { BattleShown().Auras.push_back(TShownAura{Id, false, false}); }

std::string TBattleUnit::GetFullName() const { return Name + " " + Surname; }

void TBattleUnit::StartAura(int32_t strength) {
  // Read before Chanting is set, or each aura would look like a continued one.
  const bool chant_goes_on = Chanting != 0;
  Chanting = 1;
  AuraStrength = strength;
  BattleShown().Auras.push_back(TShownAura{Id, true, chant_goes_on, AnchorX(), AnchorY()});
}

// A number out of range falls back to image 1. If the size is not filled in, the former image and
// its measures stay together unchanged.
void TBattleUnit::SetImage(uint16_t n) {
  if (n < 1 || n > kMaxBattleImages) n = 1;
  const TBattleImageSize& size = BattleImageSize(n);
  if (!size.Filled) return;
  ShownImage = n;
  LastColumn = size.LastColumn;
  LastRow = size.LastRow;
}

int32_t TBattleUnit::AnchorX() const { return CellScreenX(X, Y) + BattleOffset(Id).X; }
int32_t TBattleUnit::AnchorY() const { return CellScreenY(X, Y) + BattleOffset(Id).Y; }

// ImageHeld overrides every mode. Otherwise Facing, 0 to 15, falls into four groups of four: with
// base image 100 and facing 6, the unit stands with 98, chants with 126 and waits with 130.
// Standing images lie before the base, hence the negative steps.
uint16_t TBattleUnit::PoseImage(int32_t walk_frame) const {
  if (ImageHeld) return ImageNo;
  const int f = std::clamp(Facing / 4, int32_t(0), int32_t(3));
  static constexpr int kWaiting[4] = {28, 30, 29, 31};
  static constexpr int kChanting[4] = {24, 26, 25, 27};
  static constexpr int kStanding[4] = {-4, -2, -3, -1};
  switch (Mode) {
    case kModeMoving: return uint16_t(ImageNo + Facing + walk_frame);
    case kModeWaiting: return uint16_t(ImageNo + kWaiting[f]);
    case kModeFixedImage: return ImageNo;
    default: return uint16_t(ImageNo + (Chanting ? kChanting[f] : kStanding[f]));
  }
}

// The dead keep the last image they were given.
void TBattleUnit::TakePose() {
  if (!Dead) SetImage(PoseImage());
}

void TBattleUnit::ShowAnimation(uint16_t image, int32_t frames, int32_t ticks) const {
  BattleShown().Animations.push_back(TShownAnimation{Id, image, frames, ticks});
}

// Once AttackActions exceeds Level, nothing is charged. With 5 AP, a cost of 8 leaves AP -3 and
// fatigue 3; a further cost of 2 leaves AP -5 and fatigue 8. BeginTurn takes the fatigue off the
// next turn's AP.
void TBattleUnit::SpendAP(int32_t cost) {
  if (AttackActions > Level) return;
  AP -= cost;
  // The deficit goes into fatigue and AP stays negative: a second charge in
  // the same turn counts the whole deficit again.
  if (AP < 0) Fatigue += -AP;
}

// The remainder of a negative number is negative in C++, hence the added 16: facing 2 turned by -4
// gives -2, then 14.
void TBattleUnit::TurnBy(int32_t delta) { Facing = ((Facing + delta) % 16 + 16) % 16; }

}  // namespace ost
