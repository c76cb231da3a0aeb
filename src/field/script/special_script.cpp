// The special scripts: the ending and the five battle set-ups. A battle case
// fills BattleRequest, prepares the ground ("Map.Inf" and PictureB) and asks
// the shell for the battle scene.
#include <algorithm>

#include "common/battle_setup.h"
#include "field/script/special_script.h"

#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "field/people/person.h"
#include "platform/random.h"
#include "shell/basic.h"
#include "shell/options.h"

namespace ost {

namespace {

// Hero kinds on offer: kind 0 alone, or kinds 0, 1, 2, 5 and 6.
constexpr int32_t kHeroAlone = 0x0001;
constexpr int32_t kHeroParty = 0x0067;
constexpr const char* kPreparedGround = "Vuza";  // "Vuza0"

struct TPresetUnit {
  int32_t Level;
  TPoint Cell;
};

void SetGroup(int Kind, std::initializer_list<TPresetUnit> Units) {
  TBattleGroup& g = BattleRequest.Groups[Kind];
  g.Count = int32_t(Units.size());
  int i = 0;
  for (const TPresetUnit& u : Units) {
    g.Levels[i] = u.Level;
    g.Cells[i] = u.Cell;
    ++i;
  }
}

// A flat "Map.Inf"; a file that cannot be written is shown (the battle is
// fought on flat ground all the same).
void WriteFlatGroundShown() {
  try {
    WriteFlatBattleGround();
  } catch (const std::exception& e) {
    Basic.AppException(e);
  }
}

// The prepared ground: the picture "Vuza0" (a missing one leaves PictureB as
// it was) and a flat "Map.Inf".
void PrepareGround() {
  if (Basic.PictureB()) Basic.ReloadBitmap(Basic.PictureB(), Basic.MakeBitmapName(kPreparedGround, 0));
  WriteFlatGroundShown();
}

// A counted battle of the three monster kinds 14, 12 and 13.
void CountedBattle(int32_t C1, int32_t C2, int32_t C3) {
  PrepareGround();
  BattleRequest.Mode = 1;
  BattleRequest.Clear();
  BattleRequest.HeroMask = kHeroParty;
  BattleRequest.HeroCount = 4;
  BattleRequest.Groups[14].Count = C1;
  BattleRequest.Groups[12].Count = C2;
  BattleRequest.Groups[13].Count = C3;
}

}  // namespace

void SpecialScript(int N) {
  if (N < 0 || N > 5) return;
  if (N == 0) {
    SystemMessage.Request = kRequestEnding;
    return;
  }
  // The player's cell; without a controlled person the ground is flat.
  const TPerson* player = GameSystem.Person(GameSystem.ControlledId);
  auto snapshot_here = [&] {
    if (player)
      FieldHooks.SnapshotBattleGround(player->X, player->Y);
    else
      WriteFlatGroundShown();
  };
  uint8_t kind = 0;
  switch (N) {
    case 1:  // a duel on the field
      BattleRequest.Mode = 0;
      BattleRequest.Clear();
      BattleRequest.HeroCount = 1;
      BattleRequest.HeroMask = kHeroAlone;
      SetGroup(2, {{4, {2, 4}}});
      snapshot_here();
      break;
    case 2:  // a preset battle on the prepared ground
      PrepareGround();
      BattleRequest.Mode = 0;
      BattleRequest.Clear();
      BattleRequest.HeroCount = 4;
      BattleRequest.HeroMask = kHeroParty;
      SetGroup(10, {{7, {1, 5}}});
      SetGroup(9, {{4, {2, 4}}, {4, {2, 6}}, {4, {4, 5}}});
      SetGroup(11, {{4, {4, 2}}, {4, {4, 8}}, {4, {3, 5}}});
      BattleRequest.Music = "Batl02";
      break;
    case 3: {
      const int32_t c1 = plat::Random(5), c2 = plat::Random(5), c3 = plat::Random(5);
      CountedBattle(c1, c2, c3);
      break;
    }
    case 4: {
      // L units in all; the level is kept within 2..12, so every draw has a
      // count of at least 1.
      const int32_t L = std::clamp<int32_t>(GameSystem.EncounterLevel, kMinEncounterLevel, kMaxEncounterLevel);
      const int32_t r1 = plat::Random(L / 2), r2 = plat::Random(L / 2), r3 = plat::Random(L / 2);
      CountedBattle(r1, r2 + (L - r1 - r2 - r3), r3);
      kind = 1;
      break;
    }
    case 5:  // the battle makes up the whole fight
      BattleRequest.Mode = 2;
      BattleRequest.Clear();
      snapshot_here();
      kind = 1;
      break;
  }
  BattleRequest.Result = 0;
  SystemMessage.BattleKind = kind;
  SystemMessage.Request = kRequestBattle;
}

}  // namespace ost
