// The sample world as the game's wiring puts field and battle together: the
// persons of the field's map scripts and the battle's unit kinds.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "battle/rules/units.h"
#include "field/people/schedule.h"
#include "field/script/map_script.h"
#include "text/cp949.h"
#include "world_scripts.h"

namespace ost {
namespace {

// The names the map script's person blocks give.
class NameSink : public TPersonSink {
 public:
  int32_t AddPerson() override {
    names.emplace_back();
    return int32_t(names.size()) + 1;  // ids 2, 3, ... after the player
  }
  void SetName(int32_t id, const std::string& n) override { names[size_t(id - 2)] = n; }
  void SetSpriteBase(int32_t, int32_t) override {}
  void Discard(int32_t) override { names.pop_back(); }
  void Place(int32_t) override {}
  void Error(const std::string&, const std::string&) override {}
  std::vector<std::string> names;
};

// A person who carries a battle unit's name is that unit in the story's
// battles: Lyneard, the one hero of the duel, and Ledas, its foe. The elder,
// the stall and the rest carry names no battle unit has.
TEST(WorldgenScripts, OnlyThePersonsWhoFightCarryBattleUnitNames) {
  const std::set<int> fighters = {0, 2};
  int named = 0;
  for (const char* name : {"Tosk1", "Tosk2"}) {
    NameSink sink;
    std::array<TPersonSchedule, kScheduleCount + 1> schedules{};
    TTextLines lines(test::ScriptText(name));
    ParsePersons(std::ref(lines), sink, schedules);
    for (const std::string& person : sink.names)
      for (int k = 0; k < kUnitKinds; ++k)
        if (UnitKinds[k].Name && person == Cp949FromUtf8(UnitKinds[k].Name) && *UnitKinds[k].Name) {
          EXPECT_TRUE(fighters.count(k)) << name << ": a person named as battle kind " << k;
          ++named;
        }
  }
  EXPECT_EQ(named, 2);
}

}  // namespace
}  // namespace ost
