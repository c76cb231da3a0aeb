// The ".ZMp" writer.
#include "field_map.h"

#include <algorithm>
#include <stdexcept>

#include "worldgen.h"

namespace worldgen {

namespace {

// Builds a map in memory and writes it as a fixed 388-byte header followed by ten bytes per cell,
// row by row. Callers create a FieldMap, paint rectangles with Floor and Level or edit cells
// through At, then WriteMap serializes it to disk. Put stores numbers low byte first at fixed
// header offsets and does no bounds check, so the header must have its full size beforehand.
void Put(std::vector<uint8_t>& v, size_t at, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

// A length byte comes first, so the field takes max + 1 bytes; the unused rest keeps the header's
// zeros.
void PutShortString(std::vector<uint8_t>& v, size_t at, const std::string& s, size_t max) {
  if (s.size() > max) throw std::runtime_error("map name too long: " + s);
  v[at] = uint8_t(s.size());
  std::copy(s.begin(), s.end(), v.begin() + long(at) + 1);
}

}  // namespace

FieldMap::FieldMap(int width, int height, int16_t floor)
    : width_(width), height_(height), cells_(size_t(width) * size_t(height)) {
  if (width < 1 || height < 1 || width > 1024 || height > 1024) throw std::runtime_error("bad map size");
  for (MapCell& c : cells_) c.floor = floor;
}

MapCell& FieldMap::At(int x, int y) {
  if (!On(x, y)) throw std::runtime_error("map cell off the map");
  return cells_[size_t(x) + size_t(y) * size_t(width_)];
}
const MapCell& FieldMap::At(int x, int y) const { return const_cast<FieldMap*>(this)->At(x, y); }

// Both corners are included. Cells off the map are skipped, where At alone would throw, so a
// rectangle may overhang the edge.
void FieldMap::Floor(int x0, int y0, int x1, int y1, int16_t floor) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (On(x, y)) At(x, y).floor = floor;
}

void FieldMap::Level(int x0, int y0, int x1, int y1, uint8_t level) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (On(x, y)) At(x, y).level = level;
}

std::vector<uint8_t> FieldMap::Serialize() const {
  // Ten exits of 28 bytes from offset 48 end at 328, just where the width is stored; an eleventh
  // would run into it.
  if (exits.size() > 10) throw std::runtime_error("more than 10 exits");
  std::vector<uint8_t> v(388, 0);
  Put(v, 24, uint32_t(start_x), 4);
  Put(v, 28, uint32_t(start_y), 4);
  v[40] = has_exits ? 1 : 0;
  v[44] = uint8_t(exits.size());
  for (size_t i = 0; i < exits.size(); ++i) {
    const size_t at = 48 + 28 * i;
    PutShortString(v, at, exits[i].target, 11);
    Put(v, at + 12, uint32_t(exits[i].x), 4);
    Put(v, at + 16, uint32_t(exits[i].y), 4);
    Put(v, at + 20, uint32_t(exits[i].extra1), 4);
    Put(v, at + 24, uint32_t(exits[i].extra2), 4);
  }
  Put(v, 328, uint32_t(width_), 4);
  Put(v, 332, uint32_t(height_), 4);
  // The length byte and 51 characters fill 336 to 387, the end of the header.
  PutShortString(v, 336, music, 51);
  v.reserve(v.size() + cells_.size() * 10);
  for (const MapCell& c : cells_) {
    for (int16_t s : {c.floor, c.object, c.overlay}) {
      // Negative values are stored as two's complement: -1 becomes FF FF.
      v.push_back(uint8_t(uint16_t(s)));
      v.push_back(uint8_t(uint16_t(s) >> 8));
    }
    v.push_back(c.spare);
    v.push_back(c.attributes);
    v.push_back(c.level);
    v.push_back(0);  // occupancy: the game fills it
  }
  return v;
}

void WriteMap(const std::string& path, const FieldMap& map) { WriteFile(path, map.Serialize()); }

}  // namespace worldgen
