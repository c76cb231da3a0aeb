// Building and writing ".ZMp" map files: a 388-byte header (start cell,
// exits, size, music) and then width x height cells of 10 bytes each
// {floor i16, object i16, overlay i16, spare u8, attributes u8, level u8,
// occupancy u8}, row by row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace worldgen {

struct MapCell {
  int16_t floor = 0, object = 0, overlay = 0;
  uint8_t spare = 0, attributes = 0, level = 0, occupancy = 0;
};

struct MapExit {
  std::string target;  // a map (script) name, at most 11 characters
  int32_t x = 0, y = 0, extra1 = 0, extra2 = 0;
};

// Event bits of a cell's attribute byte.
enum : uint8_t {
  kStepOn = 1,       // kind 1: a script event when the player arrives
  kBump = 2,         // kind 2: a script event when the player tries to enter
  kPassable = 0x08,  // kind 5: always passable
  kBlocked = 0x10,   // kind 6: never passable
};

class FieldMap {
 public:
  FieldMap(int width, int height, int16_t floor);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool On(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  MapCell& At(int x, int y);  // throws when off the map
  const MapCell& At(int x, int y) const;

  // Fills the rectangle x0..x1, y0..y1 (inclusive) with a floor, clipped.
  void Floor(int x0, int y0, int x1, int y1, int16_t floor);
  void Level(int x0, int y0, int x1, int y1, uint8_t level);
  void Object(int x, int y, int16_t object) { At(x, y).object = object; }
  void Event(int x, int y, uint8_t bits) { At(x, y).attributes |= bits; }

  int start_x = 0, start_y = 0;
  bool has_exits = false;
  std::vector<MapExit> exits;  // at most 10
  std::string music;           // MIDI name without ".Mid"

  std::vector<uint8_t> Serialize() const;  // throws on values the format cannot hold

 private:
  int width_, height_;
  std::vector<MapCell> cells_;
};

void WriteMap(const std::string& path, const FieldMap& map);

}  // namespace worldgen
