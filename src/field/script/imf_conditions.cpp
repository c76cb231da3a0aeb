// The condition callback: the 16 condition keywords of the map scripts.
#include "field/world/game_system.h"
#include "field/script/imf_main.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "shell/options.h"

namespace ost {

namespace {

// Values run on from 0 and are matched against param.Index, so a new keyword belongs at the end;
// one put in the middle would shift all those after it.
enum Condition : int32_t {
  kEqualTo = 0,
  kGreaterThan,
  kLessThan,
  kGreaterEqual,
  kLessEqual,
  kEventIsSet,
  kEventIs,
  kEventNumberIs,
  kEventMapIs,
  kYouTalked,
  kFlagIsSet,
  kTimeIs,
  kWinAVictory,
  kInARoom,
  kPersonInMap,
  kSpecialCondition,
};

// Floor cells from this number up count as indoors.
constexpr int kIndoorFloor = 197;

// Days of the month on which special condition 1 holds.
bool IsMarketDay(int day) {
  // Day 29 is in this list, so special conditions 1 and 2 both hold on it.
  switch (day) {
    case 1: case 3: case 4: case 8: case 9: case 11: case 15:
    case 17: case 20: case 22: case 25: case 26: case 29:
      return true;
    default:
      return false;
  }
}

// The hour "time is" looks at: the start of a running conversation, else now.
int ConditionHour() {
  // The clock runs on during a talk, so a talk begun at 11:59 still counts as hour 11 after noon.
  return SystemMessage.Has(kEventTalk) ? SystemMessage.EventTime.Hour : GameSystem.Clock.Hour;
}

// Looks at person 1, whoever is being controlled, and is false when that person does not exist.
bool InARoom() {
  const TPerson* hero = GameSystem.Person(1);
  if (hero == nullptr) return false;
  return GameSystem.Map.GetCell(kLayerFloor, hero->X, hero->Y) >= kIndoorFloor;
}

}  // namespace

bool CheckCondition(TExcuteCommandParam& param) {
  const int32_t a1 = param.IntArgs[1];
  const int32_t a2 = param.IntArgs[2];
  switch (param.Index) {
    case kEqualTo: return a1 == a2;
    case kGreaterThan: return a1 > a2;
    case kLessThan: return a1 < a2;
    case kGreaterEqual: return a1 >= a2;
    case kLessEqual: return a1 <= a2;
    case kEventIsSet:
    case kFlagIsSet: return GameSystem.GetFlag(a1);
    case kEventIs: {
      const int k = a1 & 255;
      // Numbers 16 to 255 are simply false, while 256 is cut to 0 and tests event 0.
      return k <= 15 && SystemMessage.Has(k);
    }
    case kEventNumberIs: return SystemMessage.EventNumber == a1;
    case kEventMapIs:
      // A negative argument matches any coordinate: -1 and 7 hold anywhere in row 7.
      return (a1 < 0 || a1 == SystemMessage.EventX) && (a2 < 0 || a2 == SystemMessage.EventY);
    case kYouTalked: return SystemMessage.ChosenAnswer == a1;
    // Tests the hour against the whole set of arguments, not just a1.
    case kTimeIs: return param.ArgSet.Contains(ConditionHour());
    case kWinAVictory: return SystemMessage.BattleResult == 1;
    case kInARoom: return InARoom();
    case kPersonInMap:
      return GameSystem.Map.GetCell(kLayerOccupancy, a1, a2) > 0;
    case kSpecialCondition:
      if (a1 == 1) return IsMarketDay(GameSystem.Clock.Day);
      if (a1 == 2) return GameSystem.Clock.Day == 29;
      return false;
    default: return false;
  }
}

}  // namespace ost
