// The field renderer: the isometric world around the controlled person,
// drawn into the back buffer once per field picture.
#include <algorithm>
#include <cstdlib>

#include <vector>

#include "field/draw/render.h"

#include "field/draw/person_draw.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/world/tile_table.h"
#include "field/world/walk_speed.h"
#include "platform/piece_list.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"

namespace ost {

namespace {

constexpr int kViewRadius = 31;  // cells of the drawn diamond, 640 x 480 layout
constexpr int kArrowSheet = 3;
constexpr int kMaxStanding = 100;
// The farthest a walking person's step moves it on screen.
constexpr int kWalkX = 64, kWalkY = 24;

// A person's offset on its way from one cell to the next.
TPoint WalkOffset(const TPerson& p) {
  const int steps = std::max(StepsPerCell, 1);
  const int t = p.StepTicks;
  return TPoint{t * (p.Delta.X + p.Delta.Y) * 32 / steps, t * (p.Delta.Y - p.Delta.X) * 12 / steps};
}

// The full-screen picture of surface (colour-keyed), the backdrop or the
// night overlay.
void CoverScreen(int surface) {
  const plat::Rect all{0, 0, ScreenWidth, ScreenHeight};
  BltRect(0, 0, surface, all, 1);
}

// Whether any of count copies of a w x h piece at (X, Y), each next one rise
// rows higher, reaches into the rectangle [left, right) x [top, bottom).
bool StackMeets(int X, int Y, int w, int h, int rise, int count, int left, int top, int right,
                int bottom) {
  if (X + w <= left || X >= right) return false;
  for (int k = 0; k < count; ++k) {
    const int y = Y - rise * k;
    if (y + h > top && y < bottom) return true;
  }
  return false;
}

// Where a stack of count copies of the piece goes: the first placed at
// (X, Y) by Align, each next one rise rows higher, as count BltRect calls
// would draw them. False when there is nothing to draw.
bool AlignStack(int& X, int& Y, int surface, const plat::Rect& piece, uint8_t Align, int count) {
  if (surface < 1 || surface > 7 || count <= 0) return false;
  const int w = piece.right - piece.left, h = piece.bottom - piece.top;
  if (w <= 0 || h <= 0) return false;
  if (Align == 0) {
    X -= (w + 1) / 2;
    Y -= h;
  } else if (Align == 2) {
    Y -= h;
  }
  return true;
}

// AlignStack, and false as well when the stack is wholly off screen (it then
// draws nothing and leaves the back buffer's lock alone).
bool PlaceStack(int& X, int& Y, int surface, const plat::Rect& piece, uint8_t Align, int rise,
                int count) {
  return AlignStack(X, Y, surface, piece, Align, count) &&
         StackMeets(X, Y, piece.Width(), piece.Height(), rise, count, 0, 0, ScreenWidth,
                    ScreenHeight);
}

// Runs copy (a blit onto the back buffer) once directly (no callable to wrap
// on the common path), then as the shell's retry asks.
template <class Copy>
void Blit(Copy copy) {
  if (!Basic.CheckDDResult(copy())) Basic.RetryDD(copy);
}

// BltRect of a stack, drawn at once: each copy clipped to the screen.
void BlitStack(int X, int Y, int surface, const plat::Rect& piece, uint8_t Align, int rise,
               int count) {
  if (!PlaceStack(X, Y, surface, piece, Align, rise, count)) return;
  Basic.UnlockBackBuffer();
  const plat::Rect screen{0, 0, ScreenWidth, ScreenHeight};
  Blit([&]() -> plat::DisplayResult {
    // Looked up on every try: a restore may have replaced the surfaces.
    const SurfacePtr& back = Basic.BackBuffer;
    const SurfacePtr& src = Basic.Surfaces[surface];
    if (!back || !src) return plat::kDisplayOk;
    return plat::StackCopy(*back, X, Y, *src, piece, rise, count, screen);
  });
}

struct TStanding {
  TPoint At;
  int32_t Id;
};

// One step of the map picture: entries [First, First + Count) of the piece
// list from a surface, the backdrop picture of a surface, a person drawn at
// At, an editor mark at At, or only the unlock a blit from a missing surface
// leaves.
struct TMapOp {
  enum TKind : uint8_t { kPieces, kBackdrop, kPerson, kMark, kUnlock } Kind;
  int Surface = 0;
  size_t First = 0;
  int Count = 0;
  TPerson* Person = nullptr;
  TPoint At{};
  bool Shown = true;  // kPieces: on screen (else drawn only to keep the list the same)
};

// What the painter writes down, kept from picture to picture for its memory.
struct TMapPicture {
  plat::PieceList Pieces;
  std::vector<TMapOp> Ops;
};

// The map picture in two steps: the cells are visited in drawing order and
// what each draws is written down (the tile pieces into one culled piece
// list, the persons and marks between them); then it is drawn in that order,
// without the parts of pieces that later pieces cover.
class MapPainter {
 public:
  MapPainter(const TPerson& hero, bool room, TMapPicture& picture)
      : map_(GameSystem.Map), room_(room), list_(picture.Pieces), ops_(picture.Ops) {
    ops_.clear();
    const TPoint v = WalkOffset(hero);
    vx_ = v.X;
    vy_ = v.Y;
    cx_ = hero.X + 5;
    cy_ = hero.Y + 15;
    editor_ = Options.EditorMode != 0;
    list_.Begin(plat::Rect{0, 0, ScreenWidth, ScreenHeight}, vx_, vy_);
  }
  ~MapPainter() { list_.End(); }

  // The full-screen picture of surface under the map: drawn first, only
  // where no piece of the map comes over it.
  void Backdrop(int surface) { ops_.push_back(TMapOp{TMapOp::kBackdrop, surface}); }

  void Paint() {
    const int r = kViewRadius;
    for (int dy = -r; dy <= r; ++dy) {
      const int span = r - std::abs(dy);
      for (int dx = span; dx >= -span; --dx) {
        const int sx = (r + dy + dx) * 32 - 32;
        if (sx >= ScreenWidth + 64) continue;  // right of the screen: not read at all
        const int x = cx_ + dx, y = cy_ + dy;
        // Off the map the floor reads 0 (nothing drawn), except in editor mode.
        if (!editor_ && !map_.OnMap(x, y)) continue;
        const int sy = (r + dy - dx) * 12 + 12;
        Cell(x, y, sx - vx_, sy - vy_);
      }
    }
    list_.Cull();
    for (const TMapOp& op : ops_) Run(op);
    // Second pass: silhouettes of the persons drawn standing, then their
    // speech over all of them, each person's lines clear of the others'.
    for (int i = 0; i < count_; ++i)
      if (TPerson* p = GameSystem.Person(standing_[i].Id)) DrawSilhouette(*p, standing_[i].At);
    std::vector<plat::Rect> spoken;
    for (int i = 0; i < count_; ++i)
      if (TPerson* p = GameSystem.Person(standing_[i].Id)) DrawSpeech(*p, standing_[i].At, &spoken);
  }

 private:
  void Run(const TMapOp& op) {
    switch (op.Kind) {
      case TMapOp::kPerson:
        DrawPerson(*op.Person, op.At);
        return;
      case TMapOp::kMark:
        EditorMark(op.At.X, op.At.Y);
        return;
      case TMapOp::kUnlock:
        Basic.UnlockBackBuffer();
        return;
      case TMapOp::kBackdrop:
        Basic.UnlockBackBuffer();
        Blit([&]() -> plat::DisplayResult {
          const SurfacePtr& back = Basic.BackBuffer;
          const SurfacePtr& src = Basic.Surfaces[op.Surface];
          if (!back || !src) return plat::kDisplayOk;
          return list_.DrawUnder(*back, *src, plat::Rect{0, 0, ScreenWidth, ScreenHeight});
        });
        return;
      case TMapOp::kPieces:
        break;
    }
    if (!op.Shown) return;  // nothing of it on screen
    Basic.UnlockBackBuffer();
    for (size_t i = op.First; i < op.First + size_t(op.Count); ++i)
      Blit([&]() -> plat::DisplayResult {
        const SurfacePtr& back = Basic.BackBuffer;
        const SurfacePtr& src = Basic.Surfaces[op.Surface];
        if (!back || !src) return plat::kDisplayOk;
        return list_.Draw(*back, *src, i);
      });
  }

  // BlitStack, written down.
  // Pieces off screen are written down as well when they would be on screen
  // at another point of the hero's step (the scroll is at most a cell's walk),
  // so that the list stays the same over the step and its culling is kept.
  void Stack(int X, int Y, int surface, const plat::Rect& piece, uint8_t Align, int rise, int count) {
    if (!AlignStack(X, Y, surface, piece, Align, count)) return;
    const int w = piece.Width(), h = piece.Height();
    if (!StackMeets(X + vx_, Y + vy_, w, h, rise, count, -kWalkX, -kWalkY, ScreenWidth + kWalkX,
                    ScreenHeight + kWalkY))
      return;
    const bool shown = StackMeets(X, Y, w, h, rise, count, 0, 0, ScreenWidth, ScreenHeight);
    const SurfacePtr& src = Basic.Surfaces[surface];
    if (!src) {  // nothing to copy: the back buffer is only unlocked
      if (shown) ops_.push_back(TMapOp{TMapOp::kUnlock});
      return;
    }
    const size_t first = list_.AddStack(*src, X, Y, piece, rise, count);
    ops_.push_back(TMapOp{TMapOp::kPieces, surface, first, count});
    ops_.back().Shown = shown;
  }

  void Tile(int X, int Y, int tile) {
    if (const TTileDef* def = TileDef(tile)) Stack(X, Y, def->Surface, def->Source, 0, 0, 1);
  }

  // The cell's layers as GetCell reads them (all 0 off the map), the floor
  // through GetCell for its doors.
  const TMapCell& Layers(int x, int y) const {
    static const TMapCell kOffMap{};
    return map_.OnMap(x, y) ? map_.Cells[size_t(x) + size_t(y) * size_t(map_.Width())] : kOffMap;
  }

  void Cell(int x, int y, int x0, int y0) {
    const int floor = map_.GetCell(kLayerFloor, x, y);
    if (floor == 0) return;
    const TMapCell& cell = Layers(x, y);
    const int level = cell.Level;
    const int t = TileHeight(floor);
    if (room_) {
      if (floor < kFirstIndoorFloor || map_.GetCell(kLayerRoomMask, x, y) == 0) return;
      const int top = y0 - level * t;
      Tile(x0, top, floor);
      const int mask = map_.GetCell(kLayerRoomMask, x, y);
      if (mask >= 2 && mask <= 5) {
        const int bob = std::abs((GameSystem.FrameCounter / std::max(StepsPerCell, 1)) % 7 - 3) + 5;
        const int left = 164 + 36 * (mask - 2);
        Stack(x0, top - bob, kArrowSheet, plat::Rect{left, 371, left + 36, 371 + 32}, 0, 0, 1);
      }
      Occupants(x, y, x0, y0, cell);
      return;
    }
    if (floor >= 1 && floor < kFirstIndoorFloor) {
      // level + 1 copies, t pixels apart.
      if (const TTileDef* def = TileDef(floor)) Stack(x0, y0, def->Surface, def->Source, 0, t, level + 1);
      Occupants(x, y, x0, y0, cell);
    }
    const int object = cell.Object;
    if (object > 0) Tile(x0, y0 - level * t - (object >= 150 && object <= 156 ? 7 : 104), object);
    const int overlay = cell.Overlay;
    if (overlay > 0) Tile(x0, y0 - level * t - 208, overlay);
  }

  // The editor mark, the person standing here and the one stepping in.
  void Occupants(int x, int y, int x0, int y0, const TMapCell& cell) {
    if (editor_ && (cell.Attributes & 0x80)) ops_.push_back(TMapOp{TMapOp::kMark, 0, 0, 0, nullptr, TPoint{x0, y0}});
    const int o = cell.Occupancy;
    if (o >= 1 && o <= PersonCount) {
      if (TPerson* p = GameSystem.Person(o)) {
        const TPoint off = WalkOffset(*p);
        const int e = std::max(map_.GetDrawElevation(int16_t(x), int16_t(y)),
                               map_.GetDrawElevation(int16_t(x + p->Delta.X), int16_t(y + p->Delta.Y)));
        const TPoint at{x0 + off.X, y0 + off.Y - e};
        ops_.push_back(TMapOp{TMapOp::kPerson, 0, 0, 0, p, at});
        if (count_ < kMaxStanding) standing_[count_++] = TStanding{at, o};
      }
    } else if (o >= 101 && o <= PersonCount + 100) {
      if (TPerson* p = GameSystem.Person(o - 100)) {
        const TPoint off = WalkOffset(*p);
        const int sdx = p->Delta.X, sdy = p->Delta.Y;
        const int e = std::max(map_.GetDrawElevation(int16_t(x - sdx), int16_t(y - sdy)),
                               map_.GetDrawElevation(int16_t(x), int16_t(y)));
        ops_.push_back(TMapOp{TMapOp::kPerson, 0, 0, 0, p,
                              TPoint{x0 + off.X - (sdx + sdy) * 32, y0 + off.Y - (sdy - sdx) * 12 - e}});
      }
    }
  }

  void EditorMark(int x0, int y0) {
    const TTile* mark = GameSystem.Sprite(kShadowSprite);
    if (!mark || !mark->Sprite()) return;
    Basic.LockBackBuffer();
    if (Basic.BackLocked)
      GlowSpriteRed(x0 - mark->LastColumn / 2, y0 - mark->LastRow - 9, mark->Sprite(),
                    (GameSystem.FrameCounter % 7) * 3 + 40);
    Basic.UnlockBackBuffer();
  }

  TMap& map_;
  bool room_;
  plat::PieceList& list_;
  std::vector<TMapOp>& ops_;
  bool editor_ = false;
  int vx_ = 0, vy_ = 0, cx_ = 0, cy_ = 0;
  TStanding standing_[kMaxStanding];
  int count_ = 0;
};

}  // namespace

void BltRect(int X, int Y, int Surface, plat::Rect Source, uint8_t Align) {
  BlitStack(X, Y, Surface, Source, Align, 0, 1);
}

void DrawTile(int X, int Y, int Tile, uint8_t Align) {
  const TTileDef* def = TileDef(Tile);
  if (!def) return;
  BltRect(X, Y, def->Surface, def->Source, Align);
}

void DrawMap() {
  TGameSystem& g = GameSystem;
  TMap& Map = g.Map;
  const TPerson* hero = g.Person(g.ControlledId);
  if (!hero) {
    CoverScreen(6);  // nobody to draw around: the backdrop only
    return;
  }
  const int x = hero->X, y = hero->Y;
  const bool room = Map.GetCell(kLayerFloor, x, y) >= kFirstIndoorFloor;
  if (room) Map.MarkRoom(x, y);
  g.ViewOrigin = TPoint{x + 5, y + 15 - kViewRadius};
  static TMapPicture picture;
  {
    MapPainter painter(*hero, room, picture);
    if (room || x < 15 || y < 16 || x + 17 > Map.Width() || y + 16 > Map.Height()) painter.Backdrop(6);
    painter.Paint();
  }
  if (g.Night == 1) CoverScreen(7);
}

}  // namespace ost
