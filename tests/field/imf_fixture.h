// A small field for the tests of the script vocabulary and the persons'
// moves: a fresh game state, an empty mailbox, a flat map, an interpreter
// with the game's keyword tables, and persons placed by hand.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "field/world/game_system.h"
#include "field/scene/scene.h"
#include "field/script/imf_main.h"
#include "field/world/map_change.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/world/talk_data.h"
#include "platform/headless.h"
#include "script/imf.h"
#include "shell/basic.h"
#include "shell/options.h"

namespace ost::testing {

namespace hl = plat::headless;

class ImfFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& b : GameSystem.Flags) b = 0;
    for (auto& v : GameSystem.Vars) v = 0;
    GameSystem.Clock = TGameTime{72, 10, 18, 8, 0, 0};
    GameSystem.EncounterLevel = 2;
    GameSystem.ControlledId = 1;
    GameSystem.TalkActive = 0;
    GameSystem.FrameCounter = 0;
    Options = TOptions{};
    Basic.LastKey = 0;
    StepsPerCell = 4;
    FrameDelay = 1;
    PendingMapChange = TPendingMapChange{};
    hl::Reset();
    SystemMessage = TSystemMessage{};
    TalkData.Reset();
    MakeMap(8, 6);
    imf_ = TIMF::Create(ExecuteCommand, CheckCondition, CommandKeywords(), ConditionKeywords());
  }

  void TearDown() override {
    for (auto& p : GameSystem.Persons) p.reset();
    PersonCount = 0;
    PendingMapChange = TPendingMapChange{};
  }

  // The cells are floor 1 at level 0 (height 10).
  static TMapCell& Cell(int x, int y) {
    return GameSystem.Map.Cells[size_t(x + y * GameSystem.Map.Width())];
  }
  static void Wall(int x, int y) { Cell(x, y).Object = 150; }

  // A person standing on (x, y); PersonCount grows to its id.
  static TPerson& AddPerson(int id, int x, int y) {
    GameSystem.Persons[id] = MakePerson(id);
    if (PersonCount < id) PersonCount = id;
    GameSystem.Persons[id]->Warp(x, y);
    return *GameSystem.Persons[id];
  }

  static void MakeMap(int w, int h) {
    TMap& m = GameSystem.Map;
    m.Header = TMapHeader{};
    m.Header.Width = w;
    m.Header.Height = h;
    m.Cells.assign(size_t(w * h), TMapCell{1, 0, 0, 0, 0, 0, 0});
    m.RoomMask.assign(size_t(w * h), 1);
  }

  int32_t Run(const std::string& statement) { return imf_->ExecuteStatement(statement); }
  bool If(const std::string& condition) { return imf_->EvaluateCondition(condition); }

  std::unique_ptr<TIMF> imf_;
};

}  // namespace ost::testing
