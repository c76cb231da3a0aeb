// Cell queries, passability, screen points and the map file.
#include "field/world/map.h"

#include <algorithm>
#include <array>

#include "field/world/game_system.h"
#include "field/world/tile_table.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "shell/options.h"

namespace ost {

namespace {

using plat::Get16;
using plat::Get32;
using plat::Put16;
using plat::Put32;

// The height per level that GetHeight gives to walls, which puts even a level 0 wall at 110.
constexpr int16_t kWallStep = 105;
// The greatest rise a single step may take. Going down has no limit.
constexpr int kClimb = 30;

bool IsBlockingObject(int object) { return object >= 150 && object <= 156; }

// A short string: a length byte and its characters in a field of `field`
// bytes; lengths are clamped to what the field holds.
std::string GetShort(const uint8_t* p, size_t maxLen) {
  const size_t n = std::min<size_t>(p[0], maxLen);
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}
// Bytes after the text are left alone, so the caller has to start from a zeroed buffer.
void PutShort(uint8_t* p, const std::string& s, size_t maxLen) {
  const size_t n = std::min(s.size(), maxLen);
  p[0] = uint8_t(n);
  std::copy_n(s.begin(), n, p + 1);
}

[[noreturn]] void BrokenFile() { throw plat::InOutError(100, "Read beyond end of file"); }

}  // namespace

// GetHeight makes these floors low, CanPersonEnter admits them where height or an object would
// refuse, and MarkRoom notes which side of a cell touches one.
bool IsDoorFloor(int floor) { return floor == 104 || floor == 116 || floor == 160; }

// A name that has a dot anywhere is taken as complete.
std::string MapFileName(const std::string& Name) {
  return Name.find('.') == std::string::npos ? Name + ".ZMp" : Name;
}

// The floor may differ from the stored one. An occupied 249 or 251 reads as 253 or 255, 250 reads
// as 254 while the cell at Y - 1 is occupied, and 252 as 256 while the cell at X + 1 is. Writing
// such a result back with SetCell would make the change permanent. Off the map everything is 0,
// except that the floor is 1 in editor mode.
int16_t TMap::GetCell(uint8_t Layer, int X, int Y) const {
  if (!OnMap(X, Y)) return (Layer == kLayerFloor && Options.EditorMode) ? 1 : 0;
  const TMapCell& c = Cells[Index(X, Y)];
  switch (Layer) {
    case kLayerFloor: {
      int f = c.Floor;
      if ((f == 249 || f == 251) && c.Occupancy != 0) f += 4;
      if (f == 250 && GetCell(kLayerOccupancy, X, Y - 1) > 0) f = 254;
      if (f == 252 && GetCell(kLayerOccupancy, X + 1, Y) > 0) f = 256;
      return int16_t(f);
    }
    case kLayerLevel: return c.Level;
    case kLayerOccupancy: return c.Occupancy;
    case kLayerObject: return c.Object;
    case kLayerOverlay: return c.Overlay;
    case kLayerSpare: return c.Spare;
    case kLayerAttributes: return c.Attributes;
    case kLayerRoomMask: return RoomMask[Index(X, Y)];
    default: return 0;
  }
}

void TMap::SetCell(uint8_t Layer, int X, int Y, int16_t Value) {
  if (!OnMap(X, Y)) return;
  TMapCell& c = Cells[Index(X, Y)];
  const uint8_t low = uint8_t(uint16_t(Value));
  switch (Layer) {
    case kLayerFloor: c.Floor = Value; break;
    // The low byte is read as signed before clamping, so -1 gives level 0 and not 10.
    case kLayerLevel: c.Level = uint8_t(std::clamp<int>(int8_t(low), 0, 10)); break;
    case kLayerOccupancy: c.Occupancy = low; break;
    case kLayerObject: c.Object = Value; break;
    case kLayerOverlay: c.Overlay = Value; break;
    case kLayerSpare: c.Spare = low; break;
    case kLayerAttributes: c.Attributes = low; break;
    case kLayerRoomMask: RoomMask[Index(X, Y)] = low; break;
    default: break;
  }
}

// Kinds 1 to 3 are a number in the low two bits, so a cell has at most one of them. Kinds 4 to 7
// have a bit each, from bit 2 to bit 5. Attributes of 10 (binary 1010) therefore mean kinds 2 and
// 5.
bool TMap::IsEvent(uint8_t Kind, int X, int Y) const {
  const int a = GetCell(kLayerAttributes, X, Y);
  if (Kind >= 1 && Kind <= 3) return (a & 3) == Kind;
  if (Kind >= 4 && Kind <= 7) return (a >> (Kind - 2)) & 1;
  return false;
}

// Kind 0 wipes the whole byte. Setting one of kinds 1 to 3 replaces the other two, and a Value of
// 0 clears whichever of them was there. Kinds 4 to 7 are set by the Value 1 alone and cleared by
// any other.
void TMap::SetEvent(uint8_t Kind, int X, int Y, uint8_t Value) {
  if (!OnMap(X, Y)) return;
  uint8_t& a = Cells[Index(X, Y)].Attributes;
  if (Kind == 0) {
    a = 0;
  } else if (Kind <= 3) {
    a = uint8_t((a & ~3) | (Value != 0 ? Kind : 0));
  } else if (Kind <= 7) {
    const uint8_t bit = uint8_t(1u << (Kind - 2));
    a = Value == 1 ? uint8_t(a | bit) : uint8_t(a & ~bit);
  }
}

// The height per level is multiplied by level + 1, then 5 is added: a floor of table height 5
// gives 10 at level 0 and 20 at level 2.
int16_t TMap::GetHeight(int16_t X, int16_t Y) const {
  const int f = GetCell(kLayerFloor, X, Y), l = GetCell(kLayerLevel, X, Y);
  int16_t t = (f < 100 || (f >= kFirstIndoorFloor && f < 247)) ? TileHeight(f) : kWallStep;
  // 253 and 255 are how GetCell reports an occupied 249 or 251, so the height stays the same when
  // somebody stands there.
  if (IsDoorFloor(f) || f == 249 || f == 251 || f == 253 || f == 255) t = 5;
  return int16_t(t * (l + 1) + 5);
}

// Uses the table height alone. Floor 247 is 10 here at level 0, while GetHeight makes it a wall of
// 110, so the two cannot stand in for each other.
int16_t TMap::GetDrawElevation(int16_t X, int16_t Y) const {
  return int16_t(TileHeight(GetCell(kLayerFloor, X, Y)) * (GetCell(kLayerLevel, X, Y) + 1) + 5);
}

// From height 10 a character gets up to 40. Only a person standing in the cell blocks it; a
// reservation (id + 100) does not, unlike in CanPersonEnter.
bool TMap::CanCharacterEnter(int X1, int Y1, int X2, int Y2) const {
  if (!OnMap(X2, Y2)) return false;
  const int o = GetCell(kLayerOccupancy, X2, Y2);
  return GetHeight(int16_t(X1), int16_t(Y1)) + kClimb >= GetHeight(int16_t(X2), int16_t(Y2)) &&
         !(o >= 1 && o <= PersonCount) && !IsBlockingObject(GetCell(kLayerObject, X2, Y2));
}

bool TMap::CanPersonEnter(int X1, int Y1, int X2, int Y2) const {
  if (!OnMap(X2, Y2)) return false;
  // The order decides: event 5 opens the cell whatever its height or occupant, and event 6 closes
  // it only where event 5 is absent.
  if (IsEvent(5, X2, Y2)) return true;
  if (IsEvent(6, X2, Y2)) return false;
  const int o = GetCell(kLayerOccupancy, X2, Y2);
  if ((o >= 1 && o <= PersonCount) || (o >= 101 && o <= PersonCount + 100)) return false;
  if (GetHeight(int16_t(X1), int16_t(Y1)) + kClimb >= GetHeight(int16_t(X2), int16_t(Y2)) &&
      !IsBlockingObject(GetCell(kLayerObject, X2, Y2)))
    return true;
  // A door floor overrides height and blocking objects, but not an occupant, who was refused
  // above.
  return IsDoorFloor(GetCell(kLayerFloor, X2, Y2));
}

void TMap::LoadFromBytes(const uint8_t* data, size_t size) {
  // Everything is checked and decoded before the map changes.
  if (!data || size < zmp::kHeaderSize) BrokenFile();
  TMapHeader h;
  h.StartX = Get32(data + zmp::kStartX);
  h.StartY = Get32(data + zmp::kStartY);
  h.HasExits = data[zmp::kHasExits];
  h.ExitCount = std::min<uint8_t>(data[zmp::kExitCount], zmp::kMaxExits);
  // Every exit slot is read whatever ExitCount says, and Serialize writes them all, so entries
  // past the count are kept.
  for (int i = 0; i < zmp::kMaxExits; ++i) {
    const uint8_t* e = data + zmp::kExits + zmp::kExitSize * size_t(i);
    TMapExit& x = h.Exits[size_t(i)];
    x.Target = GetShort(e, zmp::kMaxTarget);
    // Exit targets name map scripts in the data folder: bare names only.
    if (!x.Target.empty() && !plat::IsSafeDataName(x.Target)) x.Target.clear();
    x.X = Get32(e + 12);
    x.Y = Get32(e + 16);
    x.Extra1 = Get32(e + 20);
    x.Extra2 = Get32(e + 24);
  }
  h.Width = Get32(data + zmp::kWidth);
  h.Height = Get32(data + zmp::kHeight);
  h.Music = GetShort(data + zmp::kMusic, zmp::kMaxMusic);
  // The sides are limited before they are multiplied, which bounds the cell count and the memory
  // asked for below.
  if (h.Width < 1 || h.Height < 1 || h.Width > zmp::kMaxSide || h.Height > zmp::kMaxSide) BrokenFile();
  const size_t count = size_t(h.Width) * size_t(h.Height);
  // The size was found to be at least the header's, so the subtraction cannot wrap. Bytes after
  // the last cell are ignored.
  if (size - zmp::kHeaderSize < count * zmp::kCellSize) BrokenFile();

  std::vector<TMapCell> cells(count);
  const uint8_t* p = data + zmp::kHeaderSize;
  for (TMapCell& c : cells) {
    // These offsets must match the ones Serialize writes.
    c.Floor = Get16(p);
    c.Object = Get16(p + 2);
    c.Overlay = Get16(p + 4);
    c.Spare = p[6];
    c.Attributes = p[7];
    c.Level = std::min<uint8_t>(p[8], 10);
    c.Occupancy = 0;  // the file's occupancy is not used
    p += zmp::kCellSize;
  }
  Header = std::move(h);
  Cells = std::move(cells);
  // The mask is indexed like Cells and must have the same size. With 1 everywhere, no cell is left
  // out until MarkRoom is called.
  RoomMask.assign(count, 1);
}

// An unacceptable name, an absent file or a failed read returns false. A file that is read but
// broken throws, and the old map and FileName then stay.
bool TMap::Load(const std::string& Name) {
  const std::string name = MapFileName(Name);
  if (!plat::IsSafeDataName(name) || !plat::FileExists(plat::Root::Data, name)) return false;
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(plat::ResolvePath(plat::Root::Data, name), &bytes)) return false;
  try {
    LoadFromBytes(bytes.data(), bytes.size());
  } catch (const plat::InOutError& e) {
    throw plat::InOutError(e.Code(), name + ": " + e.what());  // the message names the file
  }
  FileName = name;
  return true;
}

std::vector<uint8_t> TMap::Serialize() const {
  // The header in a buffer of its own fixed size, then the cells after it.
  std::array<uint8_t, zmp::kHeaderSize> header{};
  uint8_t* d = header.data();
  Put32(d + zmp::kStartX, Header.StartX);
  Put32(d + zmp::kStartY, Header.StartY);
  d[zmp::kHasExits] = Header.HasExits;
  d[zmp::kExitCount] = std::min<uint8_t>(Header.ExitCount, zmp::kMaxExits);
  for (int i = 0; i < zmp::kMaxExits; ++i) {
    uint8_t* e = d + zmp::kExits + zmp::kExitSize * size_t(i);
    const TMapExit& x = Header.Exits[size_t(i)];
    PutShort(e, x.Target, zmp::kMaxTarget);
    Put32(e + 12, x.X);
    Put32(e + 16, x.Y);
    Put32(e + 20, x.Extra1);
    Put32(e + 24, x.Extra2);
  }
  Put32(d + zmp::kWidth, Header.Width);
  Put32(d + zmp::kHeight, Header.Height);
  PutShort(d + zmp::kMusic, Header.Music, zmp::kMaxMusic);
  std::vector<uint8_t> out(header.begin(), header.end());
  out.reserve(zmp::kHeaderSize + Cells.size() * zmp::kCellSize);
  for (const TMapCell& c : Cells) {
    std::array<uint8_t, zmp::kCellSize> p{};
    // The stored floor is written, not GetCell's, so the numbers it derives from occupancy stay
    // out of the file. Occupancy itself is not saved.
    Put16(&p[0], c.Floor);
    Put16(&p[2], c.Object);
    Put16(&p[4], c.Overlay);
    p[6] = c.Spare;
    p[7] = c.Attributes;
    p[8] = c.Level;
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

bool TMap::Save(const std::string& Name) const {
  const std::string name = MapFileName(Name);
  if (!plat::IsSafeDataName(name) || Cells.empty()) return false;
  plat::WriteFileWhole(plat::ResolvePath(plat::Root::Data, name), Serialize());
  return true;
}

// Values above 100 mark cells that walkers are heading for; persons standing still keep theirs.
void TMap::ClearReservations() {
  for (TMapCell& c : Cells)
    if (c.Occupancy > 100) c.Occupancy = 0;
}

// Undoes CellToScreen. The screen is cut into blocks of 64 by 24 with a cell's diamond in the
// middle of each, and the four corners belong to neighbours. With the view origin at 0,0 the point
// 0,0 falls in block c = 1, q = 0 at ru = 0, rv = 15, which starts as cell 1,1. The last test (-15
// < -12) moves it to 0,1.
TPoint TMap::ScreenToCell(TPoint P) const {
  const TPoint o = GameSystem.ViewOrigin;
  const int u = P.X + 64, v = P.Y + 15;
  const int c = u / 64, q = v / 24;
  const int ru = u - 64 * c, rv = v - 24 * q;
  int x = c - q + o.X, y = c + q + o.Y;
  // Scales 64 columns to 24 rows, so that the diamond's slanted edges become plain sums and
  // differences.
  const double f = 0.375 * ru;
  if (f + rv < 12) --y;
  if (f + rv > 36) ++y;
  if (f - rv > 12) ++x;
  if (f - rv < -12) --x;
  return TPoint{x, y};
}

// One step in X goes 32 right and 12 up, one step in Y 32 right and 12 down. The result is the
// upper left corner of the cell's 64 by 24 box.
TPoint TMap::CellToScreen(TPoint P) const {
  const TPoint o = GameSystem.ViewOrigin;
  const int a = P.X - o.X, b = P.Y - o.Y;
  return TPoint{(a + b) * 32 - 64, (b - a) * 12 - 15};
}

int16_t MaxSmallInt(int16_t A, int16_t B) { return A > B ? A : B; }

// Fills outward from the given cell over indoor floors that touch side by side. The old mask is
// cleared first, so a start outdoors or off the map leaves it all 0.
void TMap::MarkRoom(int X, int Y) {
  std::fill(RoomMask.begin(), RoomMask.end(), uint8_t(0));
  constexpr int kDx[4] = {-1, 1, 0, 0};
  constexpr int kDy[4] = {0, 0, -1, 1};
  auto markable = [this](int x, int y) {
    return OnMap(x, y) && GetCell(kLayerFloor, x, y) >= kFirstIndoorFloor && RoomMask[Index(x, y)] == 0;
  };
  if (!markable(X, Y)) return;
  std::vector<TPoint> work;
  auto mark = [&](int x, int y) {
    // 1 is a cell with no door beside it, and 2 to 5 tell on which side the door is. Later tests
    // win: doors at both x - 1 and y - 1 give 5.
    uint8_t m = 1;
    if (IsDoorFloor(GetCell(kLayerFloor, x - 1, y))) m = 2;
    if (IsDoorFloor(GetCell(kLayerFloor, x, y + 1))) m = 3;
    if (IsDoorFloor(GetCell(kLayerFloor, x + 1, y))) m = 4;
    if (IsDoorFloor(GetCell(kLayerFloor, x, y - 1))) m = 5;
    // Marking before pushing keeps a cell from entering the list twice, since markable() wants a
    // mask of 0.
    RoomMask[Index(x, y)] = m;
    work.push_back(TPoint{x, y});
  };
  mark(X, Y);
  while (!work.empty()) {
    const TPoint c = work.back();
    work.pop_back();
    for (int k = 0; k < 4; ++k)
      if (markable(c.X + kDx[k], c.Y + kDy[k])) mark(c.X + kDx[k], c.Y + kDy[k]);
  }
}

}  // namespace ost
