// The map change: a map's script (plain, or decoded from its compressed form
// for the time of the load), its map file, music and persons.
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

// The compressed twin of a script name: "Tosk2" and "Tosk2.QV" both have
// "Tosk2.QVC"; a name with another extension has none.
std::string CompressedName(const std::string& name, const std::string& script) {
  if (name.find('.') == std::string::npos) return name + ".QVC";
  if (script.size() >= 3 && script.compare(script.size() - 3, 3, ".QV") == 0) return script + "C";
  return std::string();
}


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

void LoadPersons(const std::string& FileName) {
  const std::string name = AddScriptExt(FileName);
  plat::File file;
  if (!file.Open(plat::ResolvePath(plat::Root::Data, name), plat::File::Mode::Read)) {
    ReportFileError(1, name);
    ClearSchedules();
    return;
  }
  FieldPersonSink sink;
  ParsePersons([&file](std::string& line) { return file.ReadLine(&line); }, sink, Schedules);
}

bool LoadMap(const std::string& Name, int X, int Y) {
  TMap& Map = GameSystem.Map;
  auto& Persons = GameSystem.Persons;
  // Names come from map files and scripts: bare names of the data folder.
  const std::string script = AddScriptExt(Name);
  if (!plat::IsSafeDataName(script)) return false;
  // A compressed script is decoded beside itself, unless a plain script
  // ships there (see MakeDecodedCopy); a damaged one, or a copy that cannot
  // be written, raises with the file's name and the map is not entered.
  const std::string packed = CompressedName(Name, script);
  std::string decoded;
  if (!packed.empty() && plat::FileExists(plat::Root::Data, packed)) {
    const std::string plain = plat::ResolvePath(plat::Root::Data, script);
    if (MakeDecodedCopy(plat::ResolvePath(plat::Root::Data, packed), plain))
      decoded = plain.substr(plain.rfind('/') + 1);
  }
  // From here on the decoded copy goes on every path, an exception included.
  TDecodedCopy cleanup(decoded);
  if (!plat::FileExists(plat::Root::Data, script)) return false;

  TMapDescription desc;
  ReadDescription(script, desc);
  // The map file first: a damaged or missing one raises before anything has
  // changed.
  if (!Map.Load(desc.MapFile + ".ZMp")) throw std::runtime_error("File not found : " + desc.MapFile + ".ZMp");
  try {
    Interpreter->LoadScript(script);
  } catch (const plat::InOutError& e) {
    throw plat::InOutError(e.Code(), script + ": " + e.what());
  }
  StartMapMusic(Map.Header.Music);

  for (auto& p : Persons) p.reset();
  if (X < 0) X = Map.Header.StartX;
  if (Y < 0) Y = Map.Header.StartY;
  X = std::clamp(X, 0, std::max(Map.Width() - 1, 0));
  Y = std::clamp(Y, 0, std::max(Map.Height() - 1, 0));
  PersonCount = 1;
  Persons[1] = MakePerson(1);
  Persons[1]->Warp(X, Y);
  GameSystem.AutoWalk = 0;  // a new hero walks no clicked path
  LoadPersons(script);
  RunScriptReady();
  return true;
}

}  // namespace ost
