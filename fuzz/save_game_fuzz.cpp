// The saved-game reader on arbitrary bytes. An input of the file's exact size
// is read as it is; any other input patches a sound save (two bytes of
// offset, then the bytes to put there), so the checks of every field are
// reached. A save that passes must apply over a small field without harm and
// write back to the same bytes, apart from the padding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "field/people/person.h"
#include "field/save/save_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ost;
  std::vector<uint8_t> file;
  if (size == sav::kSize) {
    file.assign(data, data + size);
  } else {
    file = SerializeSave(TSaveData{});
    size_t k = 0;
    while (k + 3 <= size) {
      const size_t off = (size_t(data[k]) | size_t(data[k + 1]) << 8) % (sav::kSize + 1);
      const size_t n = std::min<size_t>(data[k + 2] % 16, size - k - 3);
      for (size_t i = 0; i < n && off + i < file.size(); ++i) file[off + i] = data[k + 3 + i];
      k += 3 + n;
    }
    if (size % 7 == 3) file.resize(file.size() - 1);
  }
  TSaveData d;
  if (!DeserializeSave(file.data(), file.size(), &d).empty()) return 0;
  if (d.ControlledId < 1 || d.ControlledId > kMaxPersons) std::abort();
  TSaveData again;
  if (!DeserializeSave(SerializeSave(d).data(), sav::kSize, &again).empty()) std::abort();
  if (SerializeSave(again) != SerializeSave(d)) std::abort();

  TGameSystem& g = GameSystem;
  g.Map = TMap{};
  g.Map.Header.Width = g.Map.Header.Height = 12;
  g.Map.Cells.assign(144, TMapCell{1});
  g.Map.RoomMask.assign(144, 1);
  for (int id = 1; id <= 3; ++id) {
    g.Persons[id] = MakePerson(id);
    g.Persons[id]->Warp(id, id);
  }
  PersonCount = 3;
  ApplySave(d);
  if (!g.Person(g.ControlledId)) std::abort();
  if (g.EncounterLevel < kMinEncounterLevel || g.EncounterLevel > kMaxEncounterLevel) std::abort();
  if (SystemMessage.Request != kRequestNone) std::abort();
  for (auto& p : g.Persons) p.reset();
  PersonCount = 0;
  return 0;
}
