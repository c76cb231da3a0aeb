/*
 * Draws sprites by their foot point and walks characters from cell to cell. Move checks the target
 * and reserves it, then Process, called once per frame, lets Step count ticks until the character
 * arrives. X and Y stay at the old cell until then, and the map's occupancy layer holds both cells
 * meanwhile. Warp places a character at once and drops any walk under way.
 */
#include "field/world/tile.h"

#include "field/world/game_system.h"
#include "field/world/walk_speed.h"
#include "shell/basic.h"

namespace ost {

TTile::TTile(TBankReader& F, bool NoConvert, bool Load) {
  if (!Load) return;
  TBankImage image;
  Loaded_ = ReadBankImage(F, NoConvert, &image);
  if (!Loaded_) return;
  LastColumn = image.LastColumn;
  LastRow = image.LastRow;
  BlockSize = image.BlockSize;
  if (image.HasBlock) Block = std::make_unique<TSpriteBuffer>(std::move(image.Block));
}

TTile::TTile(TBankImage&& image)
    : LastColumn(image.LastColumn), LastRow(image.LastRow), BlockSize(image.BlockSize) {
  if (image.HasBlock) Block = std::make_unique<TSpriteBuffer>(std::move(image.Block));
}

void DrawSpriteOnFoot(TPoint P, const TTile* image) {
  if (!image || !image->Sprite()) return;
  Basic.LockBackBuffer();
  if (Basic.BackLocked)
    PutSprite(P.X - image->LastColumn / 2, P.Y - image->LastRow, image->Sprite());
  Basic.UnlockBackBuffer();
}

void TTile::Draw(TPoint P) { DrawSpriteOnFoot(P, this); }

void TCharacter::Draw(TPoint P) { DrawSpriteOnFoot(P, GameSystem.Sprite(kPlainFigureSprite)); }

bool TCharacter::Process() {
  if (Moving) Step();
  return true;
}

void TCharacter::Move(int DX, int DY) {
  if (Moving) return;
  Delta = TPoint{};
  TMap& map = GameSystem.Map;
  const int nx = X + DX, ny = Y + DY;
  if (!map.OnMap(nx, ny)) return;
  if (map.CanCharacterEnter(X, Y, nx, ny)) Delta = TPoint{DX, DY};
  if (Delta == TPoint{}) return;
  // The added 100 tells a reservation from a person standing there, and ClearReservations relies
  // on it.
  map.SetCell(kLayerOccupancy, nx, ny, int16_t(Id + 100));
  StepTicks = 0;
  Moving = 1;
}

void TCharacter::Step() {
  if (!Moving) return;
  // At half speed only even frames count, so a step takes twice as many.
  if (!WalksAtHalfSpeed() || GameSystem.FrameCounter % 2 == 0) ++StepTicks;
  if (StepTicks < StepsPerCell) return;
  TMap& map = GameSystem.Map;
  map.SetCell(kLayerOccupancy, X, Y, 0);
  X += Delta.X;
  Y += Delta.Y;
  map.SetCell(kLayerOccupancy, X, Y, int16_t(Id));
  Moving = 0;
  StepTicks = 0;
  Delta = TPoint{};
}

void TCharacter::Warp(int AX, int AY) {
  TMap& map = GameSystem.Map;
  if (!map.OnMap(AX, AY)) return;
  if (map.OnMap(X, Y)) {
    // A walk in progress holds a neighbouring cell as well, so the cells around are searched for
    // both marks of this id.
    for (int y = Y - 1; y <= Y + 1; ++y)
      for (int x = X - 1; x <= X + 1; ++x) {
        const int o = map.GetCell(kLayerOccupancy, x, y);
        if (map.OnMap(x, y) && (o == Id || o == Id + 100)) map.SetCell(kLayerOccupancy, x, y, 0);
      }
  }
  X = AX;
  Y = AY;
  map.SetCell(kLayerOccupancy, X, Y, int16_t(Id));
  Moving = 0;
  StepTicks = 0;
  Delta = TPoint{};
}

}  // namespace ost
