// A person's moves: the rules of TryMove (leaving the map, bumping into
// persons, pushing a follower aside, sliding along walls, bump events), the
// step with its step-on event (and what was said left behind at a door),
// and the start of a conversation.
#include <cstdlib>

#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/world/map_change.h"
#include "field/world/tile_table.h"
#include "field/people/person.h"
#include "platform/random.h"
#include "shell/basic.h"
#include "shell/options.h"

namespace ost {

namespace {

bool IsOccupiedDoor(int floor) { return floor == 249 || floor == 251 || floor == 253 || floor == 255; }

// A cell of a house or the shrine (a door's cell too), as the renderer tells a room.
bool IsIndoors(int x, int y) { return GameSystem.Map.GetCell(kLayerFloor, x, y) >= kFirstIndoorFloor; }

// The person standing (not stepping) on a cell, when it exists.
TPerson* StandingPerson(int x, int y) {
  const int o = GameSystem.Map.GetCell(kLayerOccupancy, x, y);
  return o >= 1 && o <= PersonCount ? GameSystem.Person(o) : nullptr;
}

}  // namespace

void TPerson::Move(int DX, int DY) { TryMove(DX, DY, Id == GameSystem.ControlledId); }

// Walking off the map: through the first exit that the edge walk takes, or,
// on a map without exits, into an encounter.
void TPerson::LeaveMap(int NX, int NY) {
  const TMapHeader& h = GameSystem.Map.Header;
  if (h.HasExits != 0) {
    const int count = std::min<int>(h.ExitCount, zmp::kMaxExits);
    for (int i = 0; i < count; ++i) {
      const TMapExit& e = h.Exits[i];
      if (e.Extra1 >= 0 || e.Extra2 >= 0) continue;
      int col = -1, row = -1;
      if (e.X < 0 && e.Y < 0) {
        // Across the edge; 256 stands for the new map's last column or row.
        col = NX >= h.Width ? 0 : NX < 0 ? 256 : X;
        row = NY >= h.Height ? 0 : NY < 0 ? 256 : Y;
      } else if (e.X >= 0 && e.Y >= 0) {
        col = e.X;
        row = e.Y;
      }
      RequestMapChange(e.Target, col, row, GameSystem.Map.FileName);
      return;
    }
    return;
  }
  if (GameSystem.EncounterLevel < kMaxEncounterLevel) ++GameSystem.EncounterLevel;
  FieldHooks.RunScriptLine("execute special script(4)");
  FieldHooks.RunScriptLine("modify time(20,0,0)");
  FieldHooks.RunScriptLine("initialize position()");
}

// The controlled person walks into the person o: a talk, or a follower
// pushed aside when the player already faces it. The player does not step.
void TPerson::BumpInto(TPerson& other, int DX, int DY) {
  const int nx = X + DX, ny = Y + DY;
  if (other.Internal[kFollowSlot] != Id) {
    FaceDelta(TPoint{DX, DY});
    if (IsOccupiedDoor(GameSystem.Map.GetCell(kLayerFloor, nx, ny))) return;
    SystemMessage.EventPerson = Id;
    other.StartTalk(Facing);
    return;
  }
  if (TPoint{DX, DY} == FacingDelta()) {
    int sx = DY, sy = DX;
    if (plat::Random(2) != 0) {
      sx = -DY;
      sy = -DX;
    }
    if (!GameSystem.Map.CanPersonEnter(nx, ny, nx + sx, ny + sy)) {
      sx = -sx;
      sy = -sy;
    }
    other.TryMove(sx, sy, true);
  }
  FaceDelta(TPoint{DX, DY});
}

// The side step of a blocked player: first the side the table names, then
// the other; a side is taken when both its cell and the diagonal beyond it
// admit the person.
TPoint TPerson::SlideStep(int DX, int DY) const {
  const TMap& map = GameSystem.Map;
  TPoint side = DX == 0 ? TPoint{-DY, 0} : TPoint{0, DX};
  for (int i = 0; i < 2; ++i) {
    if (map.CanPersonEnter(X, Y, X + side.X, Y + side.Y) &&
        map.CanPersonEnter(X, Y, X + side.X + DX, Y + side.Y + DY))
      return side;
    side = TPoint{-side.X, -side.Y};
  }
  return TPoint{};
}

// A follower pushed aside steps to one side chosen at random.
TPoint TPerson::SideStep(int DX) const {
  TPoint side = DX == 0 ? TPoint{1, 0} : TPoint{0, 1};
  if (plat::Random(2) != 0) side = TPoint{-side.X, -side.Y};
  for (int i = 0; i < 2; ++i) {
    if (GameSystem.Map.CanPersonEnter(X, Y, X + side.X, Y + side.Y)) return side;
    side = TPoint{-side.X, -side.Y};
  }
  return TPoint{};
}

void TPerson::TryMove(int DX, int DY, bool IsPlayer) {
  if (Moving) return;
  TMap& map = GameSystem.Map;
  const int nx = X + DX, ny = Y + DY;
  const bool controlled = Id == GameSystem.ControlledId;
  if (!map.OnMap(nx, ny)) {
    if (controlled && !Options.EditorMode) LeaveMap(nx, ny);
    return;
  }
  TPoint delta;
  if (map.CanPersonEnter(X, Y, nx, ny)) {
    delta = TPoint{DX, DY};
  } else if (!IsPlayer) {
    // refused: the person only turns
  } else if (controlled) {
    if (TPerson* other = StandingPerson(nx, ny)) {
      BumpInto(*other, DX, DY);
      return;
    }
    delta = SlideStep(DX, DY);
  } else {
    delta = SideStep(DX);
  }
  CommitMove(DX, DY, delta);
}

void TPerson::CommitMove(int DX, int DY, TPoint delta) {
  if (delta == TPoint{}) {
    FaceDelta(TPoint{DX, DY});
    return;
  }
  TMap& map = GameSystem.Map;
  const int tx = X + delta.X, ty = Y + delta.Y;
  if (Id == GameSystem.ControlledId && !Options.EditorMode && map.IsEvent(2, tx, ty)) {
    SystemMessage.Set(kEventBump);
    SystemMessage.EventX = tx;
    SystemMessage.EventY = ty;
    FaceDelta(TPoint{DX, DY});
    return;
  }
  FaceDelta(delta);
  map.SetCell(kLayerOccupancy, tx, ty, int16_t(Id + 100));
  Delta = delta;
  StepTicks = 0;
  Moving = 1;
  Step();  // the first frame of the step counts in this frame
}

void TPerson::Step() {
  if (!WalksAtHalfSpeed() || GameSystem.FrameCounter % 2 == 0) Animate();
  const bool was_moving = Moving != 0;
  const bool was_indoors = IsIndoors(X, Y);
  TCharacter::Step();
  if (!was_moving || Moving || Id != GameSystem.ControlledId || Options.EditorMode) return;
  // Through a door, in or out: what was said in the place left stays there
  // (a step-on event of the new cell speaks after this).
  if (IsIndoors(X, Y) != was_indoors) {
    for (int id = 1; id <= PersonCount; ++id)
      if (TPerson* p = GameSystem.Person(id); p && (id == Id || p->Internal[kFollowSlot] == Id)) p->ClearSpeech();
    GameSystem.ClearMessages();
  }
  if (GameSystem.Map.IsEvent(1, X, Y)) {
    SystemMessage.Set(kEventStepOn);
    SystemMessage.EventX = X;
    SystemMessage.EventY = Y;
  }
}

void TPerson::StartTalk(uint8_t InitiatorFacing) {
  if (InitiatorFacing >= 4) return;
  TalkFacing = Facing;
  Facing = uint8_t(3 - InitiatorFacing);
  ClearSpeech();
  if (TPerson* hero = GameSystem.Person(1)) hero->ClearSpeech();
  if (Id > 1) {
    GameSystem.TalkActive = 1;
    SystemMessage.Set(kEventTalk);
    SystemMessage.EventNumber = Id;
    // The talk's start time shares the field with the timed event's due time.
    SystemMessage.EventTime = GameSystem.Clock;
    FieldHooks.OpenTalk(SystemMessage.EventNumber);
  }
  // Draws the opening at once; a scene request it raised waits for the next
  // idle pass, since carrying it out here would release this person.
  Basic.DoFrame(false);
}

}  // namespace ost
