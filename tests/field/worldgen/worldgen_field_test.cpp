// The sample world's field content read back by the game's own readers: the
// maps, the sprite bank and the tile sheets under the tile table's cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "shell/image_bank.h"
#include "field/world/map.h"
#include "field/world/tile_table.h"
#include "platform/bitmap.h"

namespace {

namespace fs = std::filesystem;
using ost::TMap;

std::string WorldFile(const std::string& name) { return (fs::path(OST_WORLD_DIR) / name).string(); }

// A file that cannot be opened gives an empty vector and no failure of its own.
std::vector<uint8_t> ReadWorldFile(const std::string& name) {
  std::ifstream in(WorldFile(name), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The name comes without its extension. Each call reads the file afresh, so a test works on a map
// of its own.
TMap LoadWorldMap(const std::string& name) {
  const std::vector<uint8_t> bytes = ReadWorldFile(name + ".ZMp");
  TMap map;
  map.LoadFromBytes(bytes.data(), bytes.size());
  return map;
}

TEST(WorldgenField, EveryMapCellNamesATilePieceAndEveryExitAMap) {
  for (const char* name : {"Tosk1", "Tosk2", "Tosk3"}) {
    SCOPED_TRACE(name);
    const TMap map = LoadWorldMap(name);
    // The loop below runs over the flat cell array itself, so the size is checked first: a short
    // array would leave cells of the map unexamined.
    ASSERT_EQ(map.Cells.size(), size_t(map.Width()) * size_t(map.Height()));
    for (const ost::TMapCell& c : map.Cells) {
      // The three layers hold indexes into the tile table, so 0 is a valid entry and kTileCount is
      // the first value out of range.
      ASSERT_TRUE(c.Floor >= 0 && c.Floor < ost::kTileCount) << c.Floor;
      ASSERT_TRUE(c.Object >= 0 && c.Object < ost::kTileCount) << c.Object;
      ASSERT_TRUE(c.Overlay >= 0 && c.Overlay < ost::kTileCount) << c.Overlay;
      ASSERT_LE(c.Level, 10);
    }
    EXPECT_TRUE(map.OnMap(map.Header.StartX, map.Header.StartY));
    // From and to are the same cell, so no difference of level comes in and the question is only
    // whether the start can be stood on.
    EXPECT_TRUE(map.CanPersonEnter(map.Header.StartX, map.Header.StartY, map.Header.StartX, map.Header.StartY));
    EXPECT_TRUE(fs::exists(WorldFile(map.Header.Music + ".Mid"))) << map.Header.Music;
    for (int i = 0; i < map.Header.ExitCount; ++i)
      EXPECT_TRUE(fs::exists(WorldFile(map.Header.Exits[size_t(i)].Target + ".ZMp")));
  }
  EXPECT_EQ(LoadWorldMap("Tosk3").Header.HasExits, 0);  // the edge encounter
}

TEST(WorldgenField, FirstMapHoldsTheFeaturesTheFieldNeeds) {
  const TMap map = LoadWorldMap("Tosk1");
  EXPECT_GE(map.Width(), 40);
  EXPECT_GE(map.Height(), 40);
  EXPECT_EQ(map.Header.Music, "Town01");
  ASSERT_NE(map.Header.HasExits, 0);
  ASSERT_GE(map.Header.ExitCount, 2);
  bool edge_exit = false, explicit_exit = false;
  for (int i = 0; i < map.Header.ExitCount; ++i) {
    const ost::TMapExit& e = map.Header.Exits[size_t(i)];
    // The two tests look at different fields of an exit. One match of each anywhere in the list is
    // enough, hence the |=.
    edge_exit |= e.Extra1 < 0 && e.Extra2 < 0;
    explicit_exit |= e.X >= 0 && e.Y >= 0;
  }
  EXPECT_TRUE(edge_exit);
  EXPECT_TRUE(explicit_exit);

  // The array is indexed by the event kind itself, so of its eight places only 1, 2, 5 and 6 are
  // ever set.
  bool kinds[8] = {}, door_to_room = false, blocking_object = false, climb6 = false, refuse7 = false;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      for (uint8_t k : {1, 2, 5, 6}) kinds[k] |= map.IsEvent(k, x, y);
      const int f = map.GetCell(ost::kLayerFloor, x, y), o = map.GetCell(ost::kLayerObject, x, y);
      blocking_object |= o >= 150 && o <= 156;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        const int nx = x + s[0], ny = y + s[1];
        // This must come before the neighbour's cells are read: at x = 0 the step {-1, 0} gives nx
        // = -1.
        if (!map.OnMap(nx, ny)) continue;
        const int nf = map.GetCell(ost::kLayerFloor, nx, ny);
        // The door test stands above the continue that follows, so it also sees the pairs which
        // the climbing test leaves out.
        door_to_room |= ost::IsDoorFloor(f) && nf >= ost::kFirstIndoorFloor;
        // Each pair of cells is met from both sides: from level 2 to level 8 the rise is 6, on the
        // way back it is -6, and only the climb counts.
        const int rise = map.GetCell(ost::kLayerLevel, nx, ny) - map.GetCell(ost::kLayerLevel, x, y);
        // Climbs are judged only from a cell of height 10 to a neighbour without event kind 5 or
        // 6, which keeps those influences out of the result.
        if (map.GetHeight(int16_t(x), int16_t(y)) != 10 || map.IsEvent(5, nx, ny) || map.IsEvent(6, nx, ny)) continue;
        // The limit is pinned from both sides: a rise of 6 must be allowed somewhere and a rise of
        // 7 refused somewhere.
        if (rise == 6 && map.CanPersonEnter(x, y, nx, ny)) climb6 = true;
        if (rise == 7 && !map.CanPersonEnter(x, y, nx, ny)) refuse7 = true;
      }
    }
  EXPECT_TRUE(kinds[1] && kinds[2] && kinds[5] && kinds[6]);
  EXPECT_TRUE(door_to_room);
  EXPECT_TRUE(blocking_object);
  EXPECT_TRUE(climb6);
  EXPECT_TRUE(refuse7);
}

// From the start cell the hero reaches every event cell, a room, and the
// map's edge (where walking on leaves the map).
TEST(WorldgenField, TheHeroReachesEveryEventAndTheEdge) {
  for (const char* name : {"Tosk1", "Tosk2", "Tosk3"}) {
    SCOPED_TRACE(name);
    const TMap map = LoadWorldMap(name);
    // Breadth-first search, with cell (x, y) at x + y * width: on a map 40 wide, (3, 2) is place
    // 83. A cell is marked when it is queued, not when it is taken out, so it enters the queue at
    // most once.
    std::vector<bool> seen(map.Cells.size(), false);
    std::queue<std::pair<int, int>> todo;
    todo.push({map.Header.StartX, map.Header.StartY});
    seen[size_t(map.Header.StartX + map.Header.StartY * map.Width())] = true;
    bool edge = false, room = false;
    while (!todo.empty()) {
      const auto [x, y] = todo.front();
      todo.pop();
      edge |= x == 0 || y == 0 || x == map.Width() - 1 || y == map.Height() - 1;
      room |= map.GetCell(ost::kLayerFloor, x, y) >= ost::kFirstIndoorFloor;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        const int nx = x + s[0], ny = y + s[1];
        // The order of the two tests matters. A neighbour of a border cell may lie off the map,
        // and seen is indexed only once CanPersonEnter has agreed; with a width of 40, (-1, 2)
        // would give 79, the last cell of the row above.
        if (!map.CanPersonEnter(x, y, nx, ny) || seen[size_t(nx + ny * map.Width())]) continue;
        seen[size_t(nx + ny * map.Width())] = true;
        todo.push({nx, ny});
      }
    }
    EXPECT_TRUE(edge);
    if (std::string(name) == "Tosk1") {
      EXPECT_TRUE(room);
    }
    // Only events of kinds 1 and 2 have to be reached; cells of kinds 5 and 6 are not asked for.
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x)
        if (map.IsEvent(1, x, y) || map.IsEvent(2, x, y)) {
          EXPECT_TRUE(seen[size_t(x + y * map.Width())]) << "event cell " << x << "," << y;
        }
  }
}

TEST(WorldgenField, SpriteBankHoldsItsSetsAndNothingElse) {
  ost::TImageBank bank;
  ASSERT_TRUE(ost::LoadImageBankFile(WorldFile("Tosk.Dat"), 461, true, &bank)) << bank.Error;
  EXPECT_EQ(bank.Error, "");
  // Slots count from 1 to 461, so place 0 stays unused.
  std::vector<bool> expected(462, false);
  expected[1] = true;
  // Sets start 20 slots apart but fill only 16: the first takes 8 to 23, and 24 to 27 must be
  // empty. The last set of this run ends at 203.
  for (int base = 8; base <= 188; base += 20)
    for (int k = 0; k < 16; ++k) expected[size_t(base + k)] = true;
  for (int base = 268; base <= 408; base += 20)
    for (int k = 0; k < 16; ++k) expected[size_t(base + k)] = true;
  for (int n = 425; n <= 434; ++n) expected[size_t(n)] = true;
  for (int n = 1; n <= 461; ++n) {
    // A null slot counts as holding no sprite. The comparison works both ways, so a sprite in a
    // slot that should be empty fails as well as a missing one.
    const ost::TBankImage* img = bank.Slot(n);
    ASSERT_EQ(img && img->Sprite(), bool(expected[size_t(n)])) << "slot " << n;
  }
  // The loop above stops the test at the first wrong slot, so slot 1 and the sets used below are
  // known to hold sprites here.
  const ost::TSprite* shadow = bank.Slot(1)->Sprite();
  EXPECT_GE(int(shadow->Width) * int(shadow->Height), 174);
  // The four facings of a set differ (a person can be seen turning).
  for (int base : {8, 28, 148, 268}) {
    // A facing starts every four slots. For base 8 the pictures 8 and 12, 12 and 16, and 8 and 20
    // are compared.
    const auto pixels = [&](int n) {
      const ost::TSprite* s = bank.Slot(n)->Sprite();
      return std::vector<uint16_t>(s->Pixels(), s->Pixels() + s->Width * s->Height);
    };
    EXPECT_NE(pixels(base), pixels(base + 4));
    EXPECT_NE(pixels(base + 4), pixels(base + 8));
    EXPECT_NE(pixels(base), pixels(base + 12));
  }
}

TEST(WorldgenField, EveryTilePieceIsDrawnWhereTheTableCutsIt) {
  // The table has to be built before TileTable is read below.
  ost::BuildTileTable();
  // Sheets are numbered from 1, so the first entry of both lists only fills the place.
  const int min_w[6] = {0, 640, 640, 600, 640, 640}, min_h[6] = {0, 440, 440, 465, 470, 410};
  std::vector<plat::Bitmap> sheets(6);
  for (int s = 1; s <= 5; ++s) {
    const std::vector<uint8_t> bytes = ReadWorldFile("Block" + std::to_string(s) + ".BMP");
    auto bmp = plat::DecodeBmp(bytes.data(), bytes.size());
    ASSERT_TRUE(bmp) << s;
    EXPECT_GE(bmp->width, min_w[s]);
    EXPECT_GE(bmp->height, min_h[s]);
    sheets[size_t(s)] = *bmp;
  }
  for (int n = 0; n < ost::kTileCount; ++n) {
    const ost::TTileDef& t = ost::TileTable[n];
    const plat::Bitmap& b = sheets[size_t(t.Surface)];
    // Right and bottom are exclusive and may equal the sheet's size. Both are asserted before the
    // pixel loop, which computes its indexes from them.
    ASSERT_LE(t.Source.right, b.width);
    ASSERT_LE(t.Source.bottom, b.height);
    // At least an eighth of the piece is drawn (not the transparent black).
    int drawn = 0;
    // The colour is tested after packing to 16 bits, so the packed value decides what is drawn,
    // not the sheet's own colour.
    for (int y = t.Source.top; y < t.Source.bottom; ++y)
      for (int x = t.Source.left; x < t.Source.right; ++x)
        drawn += plat::PackPixel(b.rgb[size_t(y) * size_t(b.width) + size_t(x)], plat::PixelLayout::Rgb565) != 0;
    // Multiplying by 8 avoids a rounded division: a piece of 20 by 20 pixels needs at least 50
    // drawn.
    EXPECT_GE(drawn * 8, t.Source.Width() * t.Source.Height()) << "entry " << n;
  }
}

// The ending's pages name the heroes as the game does, in Hangul (the
// game's own font at twice its size, 32 pixels a syllable), with the Latin
// spelling of the README beneath in the block font (6 cells of 2 pixels a
// letter).
TEST(WorldgenField, TheEndingsCaptionsNameTheHeroesAsTheGameDoes) {
  // Gives the width from the leftmost to the rightmost bright pixel in a band of rows. A file that
  // does not decode gives -1, and a band without bright pixels gives minus the picture's width;
  // either way the lower bounds below fail.
  auto caption_width = [](const std::string& file, int top, int rows) {
    const std::vector<uint8_t> bytes = ReadWorldFile(file);
    auto bmp = plat::DecodeBmp(bytes.data(), bytes.size());
    if (!bmp) return -1;
    int left = bmp->width, right = -1;
    for (int y = top; y < top + rows && y < bmp->height; ++y)
      for (int x = 0; x < bmp->width; ++x) {
        const uint32_t c = bmp->rgb[size_t(y) * size_t(bmp->width) + size_t(x)];
        // The sum of the three channels is compared, so their order in the word does not matter. A
        // grey of 150 each makes 450 and is still too dark; 151 each counts.
        if (int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF) > 450) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    return right - left + 1;
  };
  const struct {
    const char* file;
    int syllables, letters;  // 리네르드 LYNEARD, 쥬농 JUNON, ...
  } pages[] = {{"EndLynne.BMP", 4, 7}, {"EndJunon.BMP", 2, 5}, {"EndLedas.BMP", 3, 5},
               {"EndSilma.BMP", 2, 5}, {"EndElpio.BMP", 3, 16}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.file);
    const int hangul = caption_width(page.file, 400, 32);
    EXPECT_LE(hangul, 32 * page.syllables);
    // The lower bound tells a name from one a syllable shorter: four syllables must measure 97 to
    // 128 pixels.
    EXPECT_GT(hangul, 32 * (page.syllables - 1)) << "a name of " << page.syllables << " syllables";
    const int latin = caption_width(page.file, 446, 14);
    // The last of a letter's six cells is the gap to the next, which the final letter does not
    // show. Seven letters thus span at most 41 cells, or 82 pixels, and must measure more than 78.
    EXPECT_LE(latin, (6 * page.letters - 1) * 2);
    EXPECT_GT(latin, (6 * page.letters - 3) * 2) << "a spelling of " << page.letters << " letters";
  }
}

}  // namespace
