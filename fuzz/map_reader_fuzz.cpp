// The ".ZMp" map reader on arbitrary bytes: no crash; a refused file leaves
// the previous map exactly as it was; an accepted one has sane sizes and
// levels, survives the queries and the room marking, and reads back the
// same after it is written out.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "field/editor/map_edit.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "platform/files.h"

// Seeds: the sample world's own files, copied into the first corpus folder
// named on the command line (where the generated world exists).
static void SeedFromWorld(int argc, char** argv, std::initializer_list<const char*> names) {
  namespace fs = std::filesystem;
  fs::path corpus;
  for (int i = 1; i < argc && corpus.empty(); ++i)
    if (argv[i][0] != '-' && fs::is_directory(argv[i])) corpus = argv[i];
  if (corpus.empty()) return;
  for (const char* dir : {OST_SEED_WORLDS}) {
    for (const char* name : names) {
      std::error_code ec;
      if (fs::exists(fs::path(dir) / name, ec))
        fs::copy_file(fs::path(dir) / name, corpus / (std::string("world_") + name),
                      fs::copy_options::skip_existing, ec);
    }
  }
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  SeedFromWorld(*argc, *argv, {"Tosk1.ZMp", "Tosk2.ZMp", "Tosk3.ZMp"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ost::TMap& map = ost::GameSystem.Map;
  // A known previous map.
  map = ost::TMap{};
  map.Header.Width = 2;
  map.Header.Height = 1;
  map.Cells.assign(2, ost::TMapCell{7, 0, 0, 0, 0, 3, 0});
  map.RoomMask.assign(2, 1);
  const std::vector<ost::TMapCell> before = map.Cells;

  try {
    map.LoadFromBytes(data, size);
  } catch (const plat::InOutError&) {
    if (map.Cells != before || map.Width() != 2 || map.Height() != 1) std::abort();
    return 0;
  }
  const int w = map.Width(), h = map.Height();
  if (w < 1 || h < 1 || w > 1024 || h > 1024) std::abort();
  if (map.Cells.size() != size_t(w) * size_t(h) || map.RoomMask.size() != map.Cells.size()) std::abort();
  if (map.Header.ExitCount > 10 || map.Header.Music.size() > 51) std::abort();
  for (const ost::TMapExit& e : map.Header.Exits)
    if (e.Target.size() > 11 || (!e.Target.empty() && !plat::IsSafeDataName(e.Target))) std::abort();
  for (const ost::TMapCell& c : map.Cells)
    if (c.Level > 10 || c.Occupancy != 0) std::abort();

  // Queries around the start cell and the corners, inside and outside.
  const int xs[] = {map.Header.StartX, 0, w - 1, -1, w};
  const int ys[] = {map.Header.StartY, 0, h - 1, -1, h};
  for (int x : xs)
    for (int y : ys) {
      (void)map.GetHeight(int16_t(x), int16_t(y));
      (void)map.GetDrawElevation(int16_t(x), int16_t(y));
      (void)map.CanPersonEnter(x, y, x + 1, y);
      (void)map.CanCharacterEnter(x, y, x, y + 1);
    }
  Paint(map, plat::Rect{map.Header.StartX, map.Header.StartY, 0, 0}, 0, 0, 3);

  const std::vector<uint8_t> out = map.Serialize();
  const ost::TMapHeader header = map.Header;
  const std::vector<ost::TMapCell> cells = map.Cells;
  map.LoadFromBytes(out.data(), out.size());
  if (!(map.Header == header) || map.Cells != cells) std::abort();
  return 0;
}
