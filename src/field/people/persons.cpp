// The game system's persons: their making and release, the occupancy they
// put back on the map, and the snapshots that carry their looks and places
// across a map change, a battle or a saved game.
#include <memory>

#include "field/people/person.h"
#include "field/world/game_system.h"
#include "field/world/map.h"

namespace ost {

namespace {
void ReleasePerson(TPerson* p) { delete p; }
}  // namespace

TPersonPtr MakePerson(int32_t Id) { return TPersonPtr(new TPerson(Id), TPersonRelease{&ReleasePerson}); }

int32_t AddPerson() {
  if (PersonCount >= kMaxPersons) return 0;
  const int32_t id = ++PersonCount;
  GameSystem.Persons[id] = MakePerson(id);
  return id;
}

void RebuildOccupancy(TMap& Map) {
  for (TMapCell& c : Map.Cells) c.Occupancy = 0;
  for (int id = 1; id <= kMaxPersons; ++id)
    if (TPerson* p = GameSystem.Person(id)) p->Warp(p->X, p->Y);
}

void SavePersons() {
  TGameSystem& g = GameSystem;
  for (int id = 1; id <= kMaxPersons; ++id) {
    TPersonSnapshot& s = g.Snapshots[id];
    if (const TPerson* p = g.Persons[id].get()) {
      s.SpriteBase = p->SpriteBase;
      s.X = p->X;
      s.Y = p->Y;
      s.Facing = p->Facing;
      s.FollowId = p->FollowId();
    } else {
      s.SpriteBase = 0;
    }
  }
}

void RestorePersons(bool All) {
  TGameSystem& g = GameSystem;
  for (int id = 1; id <= kMaxPersons; ++id) {
    TPerson* p = g.Persons[id].get();
    const TPersonSnapshot& s = g.Snapshots[id];
    if (!p || s.SpriteBase <= 0) continue;
    if (All) {
      p->SpriteBase = s.SpriteBase;
      p->Warp(s.X, s.Y);
      p->Facing = uint8_t(s.Facing & 3);
      p->Internal[kFollowSlot] = s.FollowId;
    } else if (id == 1) {
      p->Facing = uint8_t(s.Facing & 3);
      p->SpriteBase = s.SpriteBase;
    }
    p->ClearSpeech();
  }
}

}  // namespace ost
