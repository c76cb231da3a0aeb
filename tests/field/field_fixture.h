// Small maps and a clean game state for the field's tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "shell/options.h"

namespace ost::test {

// A w x h map of one floor at level 0, straight into the map object.
inline void MakeMap(TMap& map, int w, int h, int16_t floor = 1) {
  map = TMap{};
  map.Header.Width = w;
  map.Header.Height = h;
  TMapCell c;
  c.Floor = floor;
  map.Cells.assign(size_t(w * h), c);
  map.RoomMask.assign(size_t(w * h), 1);
}

// Resets the game system, the person count and the editor option.
class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    TGameSystem& g = GameSystem;
    for (auto& p : g.Persons) p.reset();
    for (auto& s : g.Snapshots) s = TPersonSnapshot{};
    for (auto& m : g.Messages) m.reset();
    g.ReleaseSprites();
    g.Map = TMap{};
    g.ViewOrigin = TPoint{};
    g.ControlledId = 1;
    g.FrameCounter = 0;
    g.EncounterLevel = 2;
    g.Clock = TGameTime{72, 10, 18, 8, 0, 0};
    g.Night = 0;
    for (auto& f : g.Flags) f = 0;
    for (auto& v : g.Vars) v = 0;
    PersonCount = 0;
    Options.EditorMode = 0;
  }
  // Adds person id at (x, y) and counts it.
  static TPerson* AddPerson(int id, int x, int y) {
    GameSystem.Persons[id] = MakePerson(id);
    TPerson* p = GameSystem.Persons[id].get();
    if (id > PersonCount) PersonCount = id;
    p->Warp(x, y);
    return p;
  }
};

}  // namespace ost::test
