// The sample world's maps, laid out cell by cell. Tile numbers are those of
// the tile sheets (field_sheets.cpp): grass 1..9, road 10..19, cobbles 20..29,
// roofs 40..49, fences 50..54, flowers 55..59, walls 100..119 and 157..186,
// water 120..124, hedges 130..134, big objects 150..156, indoor floors 197..,
// furniture 247..266, door cells 249..256, indoor walls 267..276.
#include "field_maps.h"

#include "field_art.h"

namespace worldgen {

namespace {

int Hash(int x, int y, int seed) { return art::Noise(x, y, seed); }

void Grassland(FieldMap& m, int seed) {
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) {
      const int n = Hash(x, y, seed);
      m.At(x, y).floor = int16_t(n < 8 ? 6 + n % 2 : (n < 20 ? 8 + n % 2 : 1 + n % 5));
    }
}

void Road(FieldMap& m, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (m.On(x, y)) m.At(x, y).floor = int16_t(10 + Hash(x, y, 11) % 5);
}

// A forest edge: trees on every third cell of the outer two rings, and every
// ring cell refuses persons, except where `open` says the way goes on.
template <typename Open>
void ForestEdge(FieldMap& m, Open open) {
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) {
      const int d = std::min(std::min(x, y), std::min(m.Width() - 1 - x, m.Height() - 1 - y));
      if (d > 1 || open(x, y)) continue;
      m.Event(x, y, kBlocked);
      if (d != 1 || (x * 7 + y * 5) % 3 != 0) continue;
      // Big trees along the far edges; small ones along the near edges (the
      // screen's lower sides), so the view into the map stays open.
      const bool near_edge = x <= 1 || y >= m.Height() - 2;
      m.Object(x, y, int16_t(near_edge ? (Hash(x, y, 3) % 3 ? 153 : 156) : 150 + Hash(x, y, 3) % 4));
    }
}

struct House {
  int x0, y0, x1, y1;          // the outer walls
  int16_t wall, front_window, side_window;
  int16_t door;                // 104 or 160: in the front wall; 116: in the side wall
  int door_at;                 // column (front door) or row (side door)
  int16_t indoor, inner_wall;  // floor and the indoor back walls
  int16_t roof;                // 40 red or 45 slate
};

void Build(FieldMap& m, const House& h) {
  for (int y = h.y0; y <= h.y1; ++y)
    for (int x = h.x0; x <= h.x1; ++x) {
      MapCell& c = m.At(x, y);
      const bool front = y == h.y1, side = x == h.x0, back = y == h.y0 || x == h.x1;
      if (front || side || back) {
        c.floor = h.wall;
        if (front && !side && !back && (x - h.x0) % 3 == 1) c.floor = h.front_window;
        if (side && !front && !back && (y - h.y0) % 3 == 1) c.floor = h.side_window;
      } else if (y == h.y0 + 1 || x == h.x1 - 1) {
        // Seen only from inside, in the room view: windows, a picture, a shelf.
        const int k = (x - h.x0) + (y - h.y0);
        c.floor = int16_t(h.inner_wall + (k % 3 == 1 ? 1 : (k % 5 == 3 ? 2 : (k % 7 == 5 ? 3 : 0))));
      } else {
        c.floor = int16_t(h.indoor + Hash(x, y, 5) % 3);
      }
      // The roof covers every cell of the house, a ridge along its middle row.
      const int mid = (h.y0 + h.y1) / 2;
      c.object = int16_t(y == mid ? h.roof + 4 : (y < mid ? h.roof : h.roof + 1));
    }
  if (h.door == 116) m.At(h.x0, h.door_at).floor = h.door;
  else m.At(h.door_at, h.y1).floor = h.door;
}

}  // namespace

FieldMap MakeTosk1() {
  FieldMap m(48, 48, 1);
  Grassland(m, 1);
  // Roads: east-west to the edge (toward the forest road), north-south through town.
  Road(m, 6, 22, 47, 24);
  Road(m, 12, 21, 14, 21);  // to the wooden house's door
  // South from the big road; the shrine's road leaves it further up, one
  // cell wide and clear of the wooden house's roof, so that walking along it
  // leads in through the shrine's door.
  Road(m, 24, 25, 25, 44);
  Road(m, 27, 8, 27, 21);
  ForestEdge(m, [](int x, int y) { return x >= 46 && y >= 22 && y <= 24; });

  // The wooden house (two rooms joined by a double door) north-west of the crossing.
  Build(m, {10, 10, 21, 20, 100, 101, 102, 104, 13, 197, 267, 40});
  // The inner wall between the rooms runs along the rows at column 15; its
  // double door (249 over 250) lets one through between rows 15 and 16.
  // Nearer the front it is a low counter, so the second room stays in view.
  for (int y = 12; y <= 19; ++y) m.At(15, y).floor = y <= 14 ? 272 : 247;
  m.At(15, 15).floor = 249;
  m.At(15, 16).floor = 250;
  // Furniture (floor pieces that block): fireplace, shelf, table, chest, plant;
  // in the second room a bed, a desk and barrels on a carpet.
  for (int y = 12; y <= 19; ++y)
    for (int x = 16; x <= 19; ++x) m.At(x, y).floor = int16_t(207 + Hash(x, y, 8) % 3);
  m.At(12, 12).floor = 261;
  m.At(14, 12).floor = 259;
  m.At(12, 16).floor = 257;
  m.At(11, 19).floor = 248;
  m.At(11, 13).floor = 264;
  m.At(19, 13).floor = 258;
  m.At(17, 12).floor = 262;
  m.At(19, 19).floor = 263;
  m.At(11, 21).floor = 145;  // woodpile beside the house
  m.At(22, 19).floor = 143;

  // The stone house south of the road, its door in the side wall facing the road.
  Build(m, {6, 29, 13, 36, 110, 111, 112, 116, 32, 217, 267, 45});
  m.At(8, 31).floor = 259;
  m.At(11, 31).floor = 257;
  m.At(11, 34).floor = 258;
  Road(m, 3, 25, 5, 33);

  // The shrine of grey castle stone at the end of its road, door 160 in its
  // front wall.
  Build(m, {24, 2, 31, 7, 157, 161, 162, 160, 27, 237, 267, 45});
  m.At(27, 4).floor = 266;  // the lit altar, with a step-on cell before it
  m.Event(27, 5, kStepOn);
  m.Event(27, 6, kStepOn);  // just inside the door: the altar is pointed out
  m.At(29, 4).floor = 264;

  // The square: cobbles, the well, a magic circle (floor 39, a step-on event), stalls.
  for (int y = 26; y <= 34; ++y)
    for (int x = 27; x <= 35; ++x) m.At(x, y).floor = int16_t(20 + Hash(x, y, 21) % 5);
  m.Object(31, 29, 154);
  m.At(31, 32).floor = 39;
  m.Event(31, 32, kStepOn);
  m.At(28, 27).floor = 146;
  m.At(34, 27).floor = 147;
  m.At(35, 33).floor = 144;
  m.At(27, 34).floor = 72;
  // A signpost at the corner of the shrine's road: walking into it is a bump
  // event. Walking along the row before the elder's door stops at it, on
  // the shrine's road.
  m.At(28, 21).floor = 62;
  m.Event(28, 21, kBump);
  // Lamp posts along the road.
  for (int x = 30; x <= 44; x += 7) m.At(x, 21).floor = 63;

  // The garden: a hedge ring with flower beds that no one walks on, and one
  // hedge cell that lets persons through (a gap hidden in the hedge).
  for (int y = 37; y <= 43; ++y)
    for (int x = 30; x <= 38; ++x) {
      const bool ring = y == 37 || y == 43 || x == 30 || x == 38;
      if (ring) m.At(x, y).floor = int16_t(130 + Hash(x, y, 4) % 3);
      else if ((x + y) % 3 == 0) {
        m.At(x, y).floor = int16_t(55 + Hash(x, y, 6) % 5);
        m.Event(x, y, kBlocked);
      }
    }
  m.Event(38, 40, kPassable);  // the gap, on the side away from the fence
  m.Object(34, 40, 155);       // a statue in the garden
  // A fence along the road south of the square refuses persons though low.
  for (int x = 27; x <= 35; ++x) {
    m.At(x, 36).floor = 50;
    m.Event(x, 36, kBlocked);
  }

  // The hill in the north-east: a rise of 6 levels that a person climbs in
  // one step, with a lookout of 7 levels on it that no one climbs from the
  // ground (only from the hill itself).
  m.Level(35, 8, 41, 14, 6);
  m.Level(40, 8, 42, 10, 7);
  m.Object(37, 11, 153);
  m.Object(41, 9, 155);
  for (int x = 35; x <= 42; ++x) m.At(x, 15).floor = 61;  // stones at the foot

  // The pond in the south-west with reeds.
  for (int y = 38; y <= 44; ++y)
    for (int x = 4; x <= 12; ++x) {
      const int dx = x - 8, dy = y - 41;
      if (dx * dx * 4 + dy * dy * 6 <= 48) m.At(x, y).floor = int16_t(120 + Hash(x, y, 7) % 3);
      else if (dx * dx * 4 + dy * dy * 6 <= 80) m.At(x, y).floor = 70;
    }

  // Trees and rocks about the town.
  const int trees[][3] = {{5, 5, 150},  {8, 7, 153},  {30, 12, 151}, {33, 18, 150}, {42, 28, 152},
                          {44, 36, 151}, {20, 40, 150}, {16, 44, 153}, {40, 43, 153}, {4, 18, 152},
                          {18, 29, 153}, {21, 35, 150}};
  for (const auto& t : trees) m.Object(t[0], t[1], int16_t(t[2]));
  m.Object(44, 18, 156);
  m.At(20, 36).floor = 140;
  m.At(43, 32).floor = 60;
  m.At(40, 31).floor = 64;

  m.start_x = 13;
  m.start_y = 23;
  m.has_exits = true;
  // Exit 1 names its arrival cell and is not taken by walking off the edge;
  // exit 2 (both extras negative) is: the player comes out on the forest
  // road, a few steps in from its closed west end.
  m.exits.push_back({"Tosk2", 3, 20, 0, 0});
  m.exits.push_back({"Tosk2", 3, 23, -1, -1});
  m.music = "Town01";
  return m;
}

FieldMap MakeTosk2() {
  FieldMap m(40, 40, 1);
  Grassland(m, 2);
  Road(m, 0, 22, 39, 24);  // the same rows as the town's road
  // A fallen tree closes the way back west; the road goes on east only.
  ForestEdge(m, [](int x, int y) { return y >= 22 && y <= 24 && x >= 38; });
  m.Object(1, 22, 153);
  m.At(1, 23).floor = 145;
  m.Object(1, 24, 156);
  const int trees[][3] = {{6, 8, 150}, {10, 14, 151}, {14, 6, 150}, {20, 10, 152}, {26, 14, 151}, {30, 6, 150},
                          {8, 28, 151}, {15, 32, 150}, {22, 26, 153}, {28, 30, 151}, {33, 25, 150}, {18, 15, 153}};
  for (const auto& t : trees) m.Object(t[0], t[1], int16_t(t[2]));
  m.Object(24, 27, 156);
  m.At(12, 21).floor = 62;  // a signpost
  m.Event(12, 21, kBump);
  m.start_x = 2;
  m.start_y = 23;
  m.has_exits = true;
  // The road's east end leads into the old shrine's clearing.
  m.exits.push_back({"Tosk3", 4, 16, -1, -1});
  m.music = "Field01";
  return m;
}

FieldMap MakeTosk3() {
  FieldMap m(32, 32, 8);
  Grassland(m, 3);
  // The path from the forest road comes in from the west; the way out to the
  // wilds leaves east. Column 31 is the town's road column on the same rows,
  // so after the battle out there the hero comes back onto the town's road.
  Road(m, 2, 15, 12, 17);
  Road(m, 15, 20, 17, 24);
  Road(m, 15, 22, 31, 24);
  ForestEdge(m, [](int x, int y) { return y >= 22 && y <= 24 && x >= 30; });
  for (int y = 12; y <= 19; ++y)
    for (int x = 12; x <= 19; ++x) m.At(x, y).floor = int16_t(35 + Hash(x, y, 9) % 4);
  m.At(16, 15).floor = 39;
  m.Event(16, 15, kStepOn);
  m.Object(15, 13, 155);
  const int trees[][3] = {{5, 5, 151}, {9, 24, 150}, {24, 8, 150}, {26, 19, 151}, {4, 20, 153}, {20, 27, 152}};
  for (const auto& t : trees) m.Object(t[0], t[1], int16_t(t[2]));
  m.start_x = 16;
  m.start_y = 22;
  m.has_exits = false;  // walking off the clearing's edge meets the wilds' beasts
  m.music = "Cave01";
  return m;
}

}  // namespace worldgen
