// The map change: a map's script (plain, or decoded in memory from its
// compressed form), its map file, music and persons.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "field/script/map_change.h"

#include "field/world/game_system.h"
#include "field/script/interpreter.h"
#include "field/world/map.h"
#include "field/script/map_script.h"
#include "field/people/person.h"
#include "field/script/section_runners.h"
#include "platform/files.h"
#include "shell/qv_decode.h"
#include "shell/voice.h"

namespace ost {

namespace {

constexpr size_t kShortFileName = 12;

// The persons the reader makes go onto the field's map.
class FieldPersonSink : public TPersonSink {
 public:
  int32_t AddPerson() override { return ost::AddPerson(); }
  void SetName(int32_t id, const std::string& name) override {
    if (TPerson* p = GameSystem.Person(id)) p->SetName(name);
  }
  void SetSpriteBase(int32_t id, int32_t base) override {
    if (TPerson* p = GameSystem.Person(id)) p->SpriteBase = base;
  }
  void Discard(int32_t id) override {
    if (id < 1 || id > kMaxPersons) return;
    GameSystem.Persons[id].reset();
    if (PersonCount > 1) --PersonCount;
  }
  void Place(int32_t id) override {
    if (TPerson* p = GameSystem.Person(id)) p->PlaceBySchedule();
  }
  void Error(const std::string& message, const std::string& detail) override {
    Interpreter->Error(message, detail);
  }
};

void StartMapMusic(const std::string& music) {
  if (SharedVoice != nullptr) {
    SharedVoice->CloseMidi();
    SharedVoice->CloseWaves();
    delete SharedVoice;
    SharedVoice = nullptr;
  }
  SharedVoice = new TVoice();
  SharedVoice->Reset();
  // Short names: a long music name keeps only as much of ".Mid" as fits.
  const std::string file = (music + ".Mid").substr(0, kShortFileName);
  if (!plat::IsSafeDataName(file)) return;
  if (SharedVoice->OpenMidi(file) == 0) SharedVoice->PlayMidi();
}

}  // namespace

bool LoadMap(const std::string& Name, int X, int Y) {
  TMap& Map = GameSystem.Map;
  auto& Persons = GameSystem.Persons;
  // Names come from map files and scripts: bare names of the data folder.
  const std::string script = AddScriptExt(Name);
  if (!plat::IsSafeDataName(script)) return false;
  // The script's text, a compressed one decoded in memory; a damaged one
  // raises with the file's name and the map is not entered. The messages
  // about the text name the file it was read from.
  std::string text, read;
  if (!ReadScriptText(script, &text, &read)) return false;

  TMapDescription desc;
  ParseDescription(TTextLines(text), desc);
  // The map file first: a missing or damaged one raises, naming the file
  // that is wrong, before anything has changed.
  if (desc.MapFile.empty()) throw std::runtime_error(read + ": no map file");
  const std::string map_file = desc.MapFile + ".ZMp";
  if (!plat::IsSafeDataName(map_file))
    throw std::runtime_error(read + ": map file " + map_file + " is not in the game's folder");
  if (!Map.Load(map_file)) throw std::runtime_error("File not found : " + map_file);
  Interpreter->LoadScriptText(script, plat::Root::Data, text);
  StartMapMusic(Map.Header.Music);

  for (auto& p : Persons) p.reset();
  GameSystem.ClearMessages();  // what was shown on the map left stays there
  if (X < 0) X = Map.Header.StartX;
  if (Y < 0) Y = Map.Header.StartY;
  X = std::clamp(X, 0, std::max(Map.Width() - 1, 0));
  Y = std::clamp(Y, 0, std::max(Map.Height() - 1, 0));
  PersonCount = 1;
  Persons[1] = MakePerson(1);
  Persons[1]->Warp(X, Y);
  GameSystem.AutoWalk = 0;  // a new hero walks no clicked path
  FieldPersonSink sink;
  ParsePersons(TTextLines(text), sink, Schedules);
  RunScriptReady();
  return true;
}

void RefreshMapFromStory() {
  TMap& map = GameSystem.Map;
  if (map.FileName.empty()) return;
  TMap fresh;
  if (!fresh.Load(map.FileName)) return;
  map = std::move(fresh);
  RunScriptReady();
}

}  // namespace ost
