// The field renderer (draw/render.cpp) and the battle ground's picture
// (draw/battle_ground_picture.cpp).
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace ost {

// The whole map picture around the controlled person.
void DrawMap();
// The two blits the renderer, the conversation window, the battle ground and
// the field mouse use. Surface is 1..5 a tile sheet, 6 PictureA, 7 PictureB;
// Align 0 puts (X, Y) at the piece's bottom centre, 2 at its bottom-left
// corner, any other value at its top-left corner.
void BltRect(int X, int Y, int Surface, plat::Rect Source, uint8_t Align);
void DrawTile(int X, int Y, int Tile, uint8_t Align);

// The battle ground around field cell (X, Y): MakeBattleGround draws its
// 9 x 9 cells into the back buffer (unlocked) and writes "Map.Inf";
// SnapshotBattleGround draws it on black and keeps it in PictureB.
void MakeBattleGround(int X, int Y);
void SnapshotBattleGround(int X, int Y);

}  // namespace ost
