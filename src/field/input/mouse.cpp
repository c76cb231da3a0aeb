// The field mouse's pass: where the pointer is, and the click that gives the
// controlled person a path to walk.
#include "field/input/mouse.h"

#include <algorithm>
#include <vector>

#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/world/walk_speed.h"
#include "field/people/person.h"
#include "common/search_path.h"
#include "platform/input.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"

namespace ost {

namespace {

constexpr int kHalf = kWalkWindow / 2;

// The controlled person's offset on its way from one cell to the next (the
// renderer's view follows it).
TPoint ScrollOffset(const TPerson& p) {
  const int steps = std::max(StepsPerCell, 1);
  const int t = p.StepTicks;
  return TPoint{t * (p.Delta.X + p.Delta.Y) * 32 / steps, t * (p.Delta.Y - p.Delta.X) * 12 / steps};
}

}  // namespace

TPointerSpot PointerSpot() {
  TGameSystem& g = GameSystem;
  TPointerSpot s;
  const TPerson* hero = g.Person(g.ControlledId);
  if (g.AutoWalk && hero) {
    const TPoint at = g.Map.CellToScreen(g.WalkTarget);
    s.P = TPoint{at.X + g.PointerOffset.X, at.Y + g.PointerOffset.Y};
    s.Scroll = ScrollOffset(*hero);
    g.SetMousePos(TPoint{s.P.X - s.Scroll.X, s.P.Y - s.Scroll.Y});
  } else {
    g.GetMousePos(s.P);
  }
  s.Cell = g.Map.ScreenToCell(s.P);
  s.Box = g.Map.CellToScreen(s.Cell);
  return s;
}

bool ClickToWalk(TPoint C, TPoint P, TPoint Q) {
  TGameSystem& g = GameSystem;
  TPerson* hero = g.Person(g.ControlledId);
  if (!hero) return false;
  const int ox = hero->X - kHalf, oy = hero->Y - kHalf;
  const TPoint goal{C.X - ox, C.Y - oy};
  // A cell outside the window (the screen's corners reach a little farther)
  // starts no walk; the search is never given a goal off its grid.
  if (goal.X < 0 || goal.Y < 0 || goal.X >= kWalkWindow || goal.Y >= kWalkWindow) return false;
  std::vector<uint8_t> grid(size_t(kWalkWindow * kWalkWindow), 0);
  for (int j = 0; j < kWalkWindow; ++j)
    for (int i = 0; i < kWalkWindow; ++i)
      if (!g.Map.CanPersonEnter(hero->X, hero->Y, ox + i, oy + j)) grid[size_t(j * kWalkWindow + i)] = 1;
  grid[size_t(kHalf * kWalkWindow + kHalf)] = 0;
  TSearchPath search(kWalkWindow, kWalkWindow, grid.data());
  const std::string path = search.FindPathString(TPoint{kHalf, kHalf}, goal);
  if (path.empty()) return false;
  hero->ManualControl = 0;
  hero->Path = path;
  g.AutoWalk = 1;
  g.WalkTarget = C;
  g.PointerOffset = TPoint{P.X - Q.X, P.Y - Q.Y};
  return true;
}

// The gate of the pointer against the view (see TGameSystem::PointerResting).
void GatePointer(const TPointerSpot& s) {
  TGameSystem& g = GameSystem;
  const TPerson* hero = g.Person(g.ControlledId);
  const TPoint view = hero ? TPoint{hero->X, hero->Y} : TPoint{};
  if (g.AutoWalk) {
    g.PointerResting = false;  // the pointer stands on the walk's goal
  } else if (g.PointerViewKnown && !(view == g.PointerView)) {
    g.PointerResting = true;
    g.PointerRestAt = s.P;
  } else if (g.PointerResting && !(s.P == g.PointerRestAt)) {
    g.PointerResting = false;
  }
  g.PointerView = view;
  g.PointerViewKnown = true;
}

void StartPointerGate() {
  TGameSystem& g = GameSystem;
  g.PointerViewKnown = false;
  g.PointerResting = false;
  if (plat::CursorPutByGame()) g.RestPointer();
}

}  // namespace ost
