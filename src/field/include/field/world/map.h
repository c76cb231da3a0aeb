// The field map: a rectangle of cells (floor, level, object, overlay, event
// attributes, the person on it), the header of its ".ZMp" file (start cell,
// exits, size, music), the room mask the renderer marks, and the map
// editor's clipboard (its brushes and block copy are editor/map_edit.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/battle_setup.h"
#include "platform/types.h"
#include "platform/point.h"

namespace ost {

// Layers of GetCell / SetCell.
enum : uint8_t {
  kLayerFloor = 0,
  kLayerLevel = 1,
  kLayerOccupancy = 2,
  kLayerObject = 3,
  kLayerOverlay = 4,
  kLayerSpare = 5,
  kLayerAttributes = 6,
  kLayerRoomMask = 7,
};

// One cell, 10 bytes in the file: Floor, Object, Overlay (i16), Spare,
// Attributes, Level, Occupancy (u8).
struct TMapCell {
  int16_t Floor = 0;
  int16_t Object = 0;
  int16_t Overlay = 0;
  uint8_t Spare = 0;
  uint8_t Attributes = 0;  // bits 0-1 kind 1..3, bit 2 kind 4, 3 kind 5, 4 kind 6, 5 kind 7, 7 editor mark
  uint8_t Level = 0;       // 0..10
  uint8_t Occupancy = 0;   // 0 free, 1..100 person id, 101..200 reserved by id - 100
  friend bool operator==(const TMapCell&, const TMapCell&) = default;
};

struct TMapExit {
  std::string Target;  // map (script) name, at most 11 characters
  int32_t X = 0, Y = 0;
  int32_t Extra1 = 0, Extra2 = 0;  // both negative: taken by walking off the edge
  friend bool operator==(const TMapExit&, const TMapExit&) = default;
};

struct TMapHeader {
  int32_t StartX = 0, StartY = 0;
  uint8_t HasExits = 0;
  uint8_t ExitCount = 0;  // 0..10
  std::array<TMapExit, 10> Exits{};  // exit i (1..10) at Exits[i - 1]
  int32_t Width = 0, Height = 0;
  std::string Music;  // MIDI name without ".Mid", at most 51 characters
  friend bool operator==(const TMapHeader&, const TMapHeader&) = default;
};

// The ".ZMp" layout.
namespace zmp {
constexpr size_t kHeaderSize = 388;
constexpr size_t kCellSize = 10;
constexpr size_t kStartX = 24, kStartY = 28, kHasExits = 40, kExitCount = 44, kExits = 48;
constexpr size_t kExitSize = 28, kTargetField = 12, kMaxTarget = 11;
constexpr size_t kWidth = 328, kHeight = 332, kMusic = 336, kMusicField = 52, kMaxMusic = 51;
constexpr int kMaxExits = 10;
constexpr int kMaxSide = 1024;
}  // namespace zmp

// Door floors: always enterable, height step 5.
bool IsDoorFloor(int floor);

class TMap {
 public:
  int32_t Width() const { return Header.Width; }
  int32_t Height() const { return Header.Height; }
  bool OnMap(int X, int Y) const {
    return !Cells.empty() && X >= 0 && Y >= 0 && X < Header.Width && Y < Header.Height;
  }

  // Layer value; off the map 0, except the floor in editor mode (1).
  int16_t GetCell(uint8_t Layer, int X, int Y) const;
  // Writes a layer (byte layers take the low byte; the level's low byte, read
  // as signed, is clamped to 0..10). Off the map: nothing.
  void SetCell(uint8_t Layer, int X, int Y, int16_t Value);
  bool IsEvent(uint8_t Kind, int X, int Y) const;
  void SetEvent(uint8_t Kind, int X, int Y, uint8_t Value);

  // Height for passability and the battle ground; elevation for drawing.
  int16_t GetHeight(int16_t X, int16_t Y) const;
  int16_t GetDrawElevation(int16_t X, int16_t Y) const;
  bool CanCharacterEnter(int X1, int Y1, int X2, int Y2) const;
  bool CanPersonEnter(int X1, int Y1, int X2, int Y2) const;

  // Loads Name (".ZMp" appended when it holds no '.') from the executable's
  // directory. False, the map unchanged, when the name is not a bare file
  // name or no such file exists. The whole file is checked before anything
  // changes: a short or malformed file raises plat::InOutError, whose
  // message names the file ("Tosk1.ZMp: Read beyond end of file"), and keeps
  // the previous map.
  bool Load(const std::string& Name);
  // The same from the bytes of a file (FileName is left as it is).
  void LoadFromBytes(const uint8_t* data, size_t size);
  // The map file of the current map (header, then cells with occupancy 0).
  std::vector<uint8_t> Serialize() const;
  // Writes it as Name (".ZMp" appended when it holds no '.') into the data
  // folder, over the file of that name in any case, through the game's file
  // writer (plat::WriteFileWhole): false for a name that is not a bare file
  // name or an empty map; a failed write raises plat::InOutError (101,
  // "Name: Disk write error") and leaves the old file as it was.
  bool Save(const std::string& Name) const;

  void ClearReservations();

  TPoint ScreenToCell(TPoint P) const;
  TPoint CellToScreen(TPoint P) const;

  // The room mask made anew: the room around (X, Y), indoor floors reached
  // through indoor floors; a room cell beside a door floor records the side
  // of the door (2 column - 1, 3 row + 1, 4 column + 1, 5 row - 1; the last
  // that holds). Outside a room the mask stays clear.
  void MarkRoom(int X, int Y);

  std::vector<TMapCell> Cells;      // Width x Height, cell (x, y) at x + y * Width
  std::vector<TMapCell> Clipboard;  // empty when nothing is copied
  int32_t ClipWidth = 0, ClipHeight = 0;
  std::vector<uint8_t> RoomMask;    // same indexing
  std::string FileName;
  TMapHeader Header;

 private:
  size_t Index(int X, int Y) const { return size_t(X) + size_t(Y) * size_t(Header.Width); }
};

// The file name a map is read from and written to: ".ZMp" appended when Name
// holds no '.'.
std::string MapFileName(const std::string& Name);

// The 81 bytes of "Map.Inf" for the ground around field cell (X, Y); cells
// off the map give class 0.
TBattleHeights BattleGroundHeights(const TMap& Map, int X, int Y);

// The larger of two small integers.
int16_t MaxSmallInt(int16_t A, int16_t B);

}  // namespace ost
