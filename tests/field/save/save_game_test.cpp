// The saved game: the exact layout, the round trip over a running field, the
// whole-file check that leaves the game unchanged, and the safe replace.
#include "field/people/person.h"
#include "field/save/save_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "platform/files.h"
#include "temporaries.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

class SaveGameTest : public test::FieldTest {
 protected:
  void SetUp() override {
    test::FieldTest::SetUp();
    char tmpl[] = "/tmp/save_game_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    plat::SetRoots(dir_.string(), dir_.string());
    InitOptions();
    ClearSchedules();
    test::MakeMap(GameSystem.Map, 20, 20);
    AddPerson(1, 3, 4);
    AddPerson(2, 8, 9)->Facing = 2;
  }
  void TearDown() override {
    plat::SetWriteFault({});
    fs::remove_all(dir_);
    test::FieldTest::TearDown();
  }
  fs::path SavePath() const { return dir_ / kSaveFileName; }
  std::vector<uint8_t> ReadSave() const {
    std::vector<uint8_t> b;
    EXPECT_TRUE(plat::ReadWholeFile(SavePath().string(), &b));
    return b;
  }
  void WriteSave(const std::vector<uint8_t>& b) const {
    std::ofstream(SavePath(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  // The running game's state as bytes, for "nothing changed".
  static std::vector<uint8_t> StateNow() {
    SavePersons();
    return SerializeSave(CaptureSave());
  }
  fs::path dir_;
};

int32_t At32(const std::vector<uint8_t>& b, size_t off) {
  int32_t v;
  std::memcpy(&v, &b[off], 4);
  return v;
}

TEST_F(SaveGameTest, FileLayoutFieldByField) {
  TGameSystem& g = GameSystem;
  Options.EditorTool = 3;
  g.EncounterLevel = 7;
  g.SetFlag(9, 1);
  g.SetVar(49, 200);
  g.ControlledId = 2;
  g.Clock = TGameTime{73, 4, 12, 21, 30, 15};
  g.ViewOrigin = TPoint{-96, 480};
  SystemMessage.ChosenAnswer = 3;
  Schedules[5].EntryCount = 2;
  SaveGame(1);

  const std::vector<uint8_t> b = ReadSave();
  ASSERT_EQ(b.size(), 28590u);
  const auto opt = Options.Serialize();
  EXPECT_TRUE(std::equal(opt.begin(), opt.end(), b.begin()));
  const auto mail = SystemMessage.Serialize();
  EXPECT_TRUE(std::equal(mail.begin(), mail.end(), b.begin() + 16));
  EXPECT_EQ(b[68 + 264 * 4 + 10], 2);  // person 5's entry count
  EXPECT_EQ(At32(b, 26468), 7);
  EXPECT_EQ(b[26472 + 1], 0x02);  // flag 9
  EXPECT_EQ(b[26522 + 49], 200);
  EXPECT_EQ(At32(b, 26572), 2);
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 26576, b.begin() + 26582),
            (std::vector<uint8_t>{73, 4, 12, 21, 30, 15}));
  EXPECT_EQ(At32(b, 26582), -96);
  EXPECT_EQ(At32(b, 26586), 480);
  const size_t p2 = 26590 + 20;  // person 2's snapshot, taken by the save
  EXPECT_EQ(At32(b, p2), g.Person(2)->SpriteBase);
  EXPECT_EQ(At32(b, p2 + 4), 8);
  EXPECT_EQ(At32(b, p2 + 8), 9);
  EXPECT_EQ(b[p2 + 12], 2);
  EXPECT_EQ(At32(b, 26590 + 20 * 50), 0);  // no person 51: an empty snapshot

  TSaveData d;
  ASSERT_EQ(DeserializeSave(b.data(), b.size(), &d), "");
  EXPECT_EQ(SerializeSave(d), b);
}

TEST_F(SaveGameTest, LoadBringsTheSavedGameBack) {
  TGameSystem& g = GameSystem;
  g.SetFlag(42, 1);
  g.Vars[3] = 9;
  g.Clock = TGameTime{72, 10, 18, 22, 5, 0};
  SystemMessage.Set(kEventTimed);
  SystemMessage.EventTime = TGameTime{72, 10, 18, 23, 0, 0};
  SaveGame(1);
  const std::vector<uint8_t> saved = StateNow();

  g.SetFlag(42, 0);
  g.Vars[3] = 1;
  g.Clock = TGameTime{72, 10, 19, 9, 0, 0};
  g.NormaliseTime(g.Clock);
  g.Person(2)->Warp(15, 15);
  g.Person(2)->Facing = 0;
  SystemMessage = TSystemMessage{};
  SystemMessage.Request = kRequestLoadGame;
  Options.EditorTool = 5;  // options are not read back
  const auto options_before = Options.Serialize();

  LoadGame(1);
  EXPECT_TRUE(g.GetFlag(42));
  EXPECT_EQ(g.Vars[3], 9);
  EXPECT_EQ(g.Clock.Hour, 22);
  EXPECT_EQ(g.Night, 1);
  EXPECT_EQ(g.Person(2)->X, 8);
  EXPECT_EQ(g.Person(2)->Y, 9);
  EXPECT_EQ(g.Person(2)->Facing, 2);
  EXPECT_EQ(g.Map.GetCell(kLayerOccupancy, 8, 9), 2);
  EXPECT_EQ(g.Map.GetCell(kLayerOccupancy, 15, 15), 0);
  EXPECT_TRUE(SystemMessage.Has(kEventTimed));
  EXPECT_EQ(SystemMessage.Request, kRequestNone);
  EXPECT_EQ(Options.Serialize(), options_before);
  std::vector<uint8_t> now = StateNow();
  std::copy(options_before.begin(), options_before.end(), now.begin());
  std::vector<uint8_t> expect = saved;
  std::copy(options_before.begin(), options_before.end(), expect.begin());
  EXPECT_EQ(now, expect);
}

TEST_F(SaveGameTest, MissingFileOrOtherSlotChangesNothing) {
  const std::vector<uint8_t> before = StateNow();
  EXPECT_NO_THROW(LoadGame(1));
  EXPECT_EQ(StateNow(), before);
  SaveGame(0);
  SaveGame(10);
  EXPECT_FALSE(fs::exists(SavePath()));
  SaveGame(1);
  GameSystem.SetFlag(1, 1);
  const std::vector<uint8_t> changed = StateNow();
  LoadGame(10);
  EXPECT_EQ(StateNow(), changed);
}

// Each damaged file is refused whole: the game stays as it was and the
// reason comes with the error.
TEST_F(SaveGameTest, DamagedFilesChangeNothing) {
  SaveGame(1);
  const std::vector<uint8_t> good = ReadSave();
  auto put32 = [](std::vector<uint8_t>& b, size_t off, int32_t v) { std::memcpy(&b[off], &v, 4); };
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"short", [](auto& b) { b.resize(28589); }},
      {"empty", [](auto& b) { b.clear(); }},
      {"long", [](auto& b) { b.push_back(0); }},
      {"encounter level", [&](auto& b) { put32(b, 26468, 13); }},
      {"controlled id 0", [&](auto& b) { put32(b, 26572, 0); }},
      {"controlled id 101", [&](auto& b) { put32(b, 26572, 101); }},
      {"clock hour", [](auto& b) { b[26576 + 3] = 24; }},
      {"clock month", [](auto& b) { b[26576 + 1] = 12; }},
      {"view origin", [&](auto& b) { put32(b, 26582, INT32_MIN); }},
      {"mailbox time", [](auto& b) { b[16 + 27] = 99; }},
      {"entry count", [](auto& b) { b[68 + 10] = 11; }},
      {"active entry", [](auto& b) { b[68 + 264 + 9] = 1; }},
      {"waypoint count", [](auto& b) { b[68 + 11 + 3] = 11; }},
      {"snapshot sprite", [&](auto& b) { put32(b, 26590, 460); }},
      {"snapshot cell", [&](auto& b) { put32(b, 26590 + 4, -1); }},
      {"snapshot facing", [](auto& b) { b[26590 + 12] = 4; }},
      {"snapshot follow", [&](auto& b) { put32(b, 26590 + 16, 101); }},
  };
  GameSystem.SetFlag(3, 1);
  GameSystem.Person(1)->Warp(10, 10);
  const std::vector<uint8_t> before = StateNow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> b = good;
    c.damage(b);
    WriteSave(b);
    TSaveData d;
    EXPECT_NE(DeserializeSave(b.data(), b.size(), &d), "");
    EXPECT_THROW(LoadGame(1), plat::InOutError);
    EXPECT_EQ(StateNow(), before);
  }
}

TEST_F(SaveGameTest, FailedSaveKeepsTheOldFile) {
  SaveGame(1);
  const std::vector<uint8_t> old = ReadSave();
  GameSystem.SetFlag(7, 1);
  plat::SetWriteFault({plat::WriteFault::Kind::DiskFull, "Toskmar.sav", 100});
  EXPECT_THROW(SaveGame(1), plat::InOutError);
  plat::SetWriteFault({});
  EXPECT_EQ(ReadSave(), old);
  EXPECT_TRUE(test::TemporariesOf(SavePath()).empty());
  // A folder, or a link to a file outside, at the name an earlier game's
  // temporary had blocks no save and is not written through.
  fs::create_directory(dir_ / "Toskmar.sav.tmp");
  SaveGame(1);
  EXPECT_NE(ReadSave(), old);
  fs::remove(dir_ / "Toskmar.sav.tmp");
  const fs::path outside = dir_.string() + "_outside";
  std::ofstream(outside) << "someone's file";
  fs::create_symlink(outside, dir_ / "Toskmar.sav.tmp");
  GameSystem.SetFlag(7, 0);
  SaveGame(1);
  EXPECT_EQ(ReadSave(), old);
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's file");
  fs::remove(outside);
  EXPECT_TRUE(fs::is_symlink(dir_ / "Toskmar.sav.tmp"));
  EXPECT_FALSE(fs::is_symlink(SavePath()));
}

// The save lives in the user's data folder, made on first use; the game's
// data folder gets nothing.
TEST_F(SaveGameTest, TheSaveGoesToTheUsersFolderMadeOnFirstUse) {
  const fs::path data = dir_ / "world", user = dir_ / "home" / "share" / "ostrevane";
  fs::create_directories(data);
  plat::SetRoots(data.string(), user.string());
  GameSystem.SetFlag(7, 1);
  SaveGame(1);
  EXPECT_EQ(fs::file_size(user / kSaveFileName), 28590u);
  EXPECT_TRUE(fs::is_empty(data));
  GameSystem.SetFlag(7, 0);
  LoadGame(1);
  EXPECT_TRUE(GameSystem.GetFlag(7));
}

// A power cut at any moment leaves a whole save: the new bytes are on the
// disk before they take the save's name, and the name is on the disk after.
// A temporary that a killed save left is never read and the next save
// replaces it.
TEST_F(SaveGameTest, SavesReachTheDiskBeforeAndAfterTheRename) {
  SaveGame(1);
  const std::vector<uint8_t> old = ReadSave();
  GameSystem.SetFlag(7, 1);
  std::vector<std::string> synced;
  std::vector<bool> renamed;  // the save held the new bytes at each flush
  plat::SetSyncObserver([&](const std::string& path) {
    synced.push_back(fs::path(path).filename().string());
    renamed.push_back(ReadSave() != old);
  });
  SaveGame(1);
  plat::SetSyncObserver(nullptr);
  ASSERT_EQ(synced.size(), 2u);
  EXPECT_EQ(synced[0].rfind("Toskmar.sav.tmp.", 0), 0u) << synced[0];
  EXPECT_EQ(synced[1], dir_.filename().string());
  EXPECT_EQ(renamed, (std::vector<bool>{false, true}));

  // A killed save's temporary: never loaded, replaced by the next save.
  const std::vector<uint8_t> saved = ReadSave();
  fs::remove(SavePath());
  std::ofstream(dir_ / "Toskmar.sav.tmp", std::ios::binary) << std::string(28590, '\x7f');
  GameSystem.SetFlag(7, 0);
  LoadGame(1);
  EXPECT_FALSE(GameSystem.GetFlag(7));
  GameSystem.SetFlag(7, 1);
  SaveGame(1);
  EXPECT_EQ(ReadSave(), saved);
  EXPECT_EQ(test::TemporariesOf(SavePath()), std::vector<std::string>{"Toskmar.sav.tmp"});
}

// Every range the reader checks, at both of its sides: one value just out of
// range is refused and changes nothing, the value at the edge is loaded and
// kept as it was stored. The last person's schedule and snapshot are checked
// as the first one's are.
TEST_F(SaveGameTest, EveryLimitRefusesJustOutsideAndLoadsTheEdge) {
  SaveGame(1);
  const std::vector<uint8_t> good = ReadSave();
  using Bytes = std::vector<uint8_t>;
  auto byte = [](size_t off) {
    return std::function<void(Bytes&, int32_t)>([off](Bytes& b, int32_t v) { b[off] = uint8_t(v); });
  };
  auto word = [](size_t off) {
    return std::function<void(Bytes&, int32_t)>([off](Bytes& b, int32_t v) { std::memcpy(&b[off], &v, 4); });
  };
  // The first and the last person's schedule, their first and last entry.
  const size_t first = sav::kSchedules, last = sav::kSchedules + TPersonSchedule::kSize * (kScheduleCount - 1);
  const size_t entry1 = TPersonSchedule::kEntriesAt, entry10 = entry1 + TPersonSchedule::kEntrySize * 9;
  auto with = [](size_t off, uint8_t v, std::function<void(Bytes&, int32_t)> put) {
    return std::function<void(Bytes&, int32_t)>([=](Bytes& b, int32_t x) {
      b[off] = v;
      put(b, x);
    });
  };
  // Snapshots of person 100, whom the map does not hold (no person walks
  // to the edge of the world when one is loaded).
  const size_t snap = sav::kSnapshots + TPersonSnapshot::kSize * (kMaxPersons - 1);
  auto snapshot = [snap](size_t field, int wide) {
    return std::function<void(Bytes&, int32_t)>([=](Bytes& b, int32_t v) {
      const int32_t base = 28;
      std::memcpy(&b[snap], &base, 4);
      if (wide == 4)
        std::memcpy(&b[snap + field], &v, 4);
      else
        b[snap + field] = uint8_t(v);
    });
  };
  const size_t mail = sav::kMailbox, time = sav::kMailbox + 24, clock = sav::kClock;
  constexpr int32_t kView = sav::kMaxViewOrigin;
  struct Limit {
    const char* name;
    std::function<void(Bytes&, int32_t)> put;
    int32_t edge, out;
  } limits[] = {
      {"mailbox month", byte(time + 1), 11, 12},
      {"mailbox day", byte(time + 2), 29, 30},
      {"mailbox hour", byte(time + 3), 23, 24},
      {"mailbox minute", byte(time + 4), 59, 60},
      {"mailbox second", byte(time + 5), 59, 60},
      {"battle result low", word(mail + 48), 0, -1},
      {"battle result high", word(mail + 48), 2, 3},
      {"entry count", byte(first + 10), kMaxScheduleEntries, kMaxScheduleEntries + 1},
      {"last person's entry count", byte(last + 10), kMaxScheduleEntries, kMaxScheduleEntries + 1},
      {"active entry", with(first + 10, 3, byte(first + 9)), 3, 4},
      {"minute pitch", byte(first + 8), 59, 60},
      {"last person's minute pitch", byte(last + 8), 59, 60},
      {"waypoint count", byte(first + entry1 + 3), kMaxWaypoints, kMaxWaypoints + 1},
      {"last entry's waypoint count", byte(last + entry10 + 3), kMaxWaypoints, kMaxWaypoints + 1},
      {"waypoint", with(first + entry1 + 3, 2, byte(first + entry1 + 2)), 2, 3},
      {"arrival facing", byte(first + TPersonSchedule::kFacingsAt + 1), 4, 5},
      {"last arrival facing", byte(last + TPersonSchedule::kFacingsAt + 10), 4, 5},
      {"encounter level low", word(sav::kEncounterLevel), kMinEncounterLevel, kMinEncounterLevel - 1},
      {"encounter level high", word(sav::kEncounterLevel), kMaxEncounterLevel, kMaxEncounterLevel + 1},
      {"controlled id low", word(sav::kControlledId), 1, 0},
      {"controlled id high", word(sav::kControlledId), kMaxPersons, kMaxPersons + 1},
      {"clock month", byte(clock + 1), 11, 12},
      {"clock day", byte(clock + 2), 29, 30},
      {"clock hour", byte(clock + 3), 23, 24},
      {"clock minute", byte(clock + 4), 59, 60},
      {"clock second", byte(clock + 5), 59, 60},
      {"view origin x low", word(sav::kViewOrigin), -kView, -kView - 1},
      {"view origin x high", word(sav::kViewOrigin), kView, kView + 1},
      {"view origin y low", word(sav::kViewOrigin + 4), -kView, -kView - 1},
      {"view origin y high", word(sav::kViewOrigin + 4), kView, kView + 1},
      {"snapshot sprite set low", word(snap), 1, -1},
      {"snapshot sprite set high", word(snap), kSpriteCount - kSpriteSetSize + 1, kSpriteCount - kSpriteSetSize + 2},
      {"snapshot column low", snapshot(4, 4), 0, -1},
      {"snapshot column high", snapshot(4, 4), zmp::kMaxSide - 1, zmp::kMaxSide},
      {"snapshot row low", snapshot(8, 4), 0, -1},
      {"snapshot row high", snapshot(8, 4), zmp::kMaxSide - 1, zmp::kMaxSide},
      {"snapshot facing", snapshot(12, 1), 3, 4},
      {"snapshot follow low", snapshot(16, 4), 0, -1},
      {"snapshot follow high", snapshot(16, 4), kMaxPersons, kMaxPersons + 1},
  };
  GameSystem.SetFlag(3, 1);
  const std::vector<uint8_t> before = StateNow();
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.name);
    Bytes out = good;
    l.put(out, l.out);
    WriteSave(out);
    TSaveData d;
    EXPECT_NE(DeserializeSave(out.data(), out.size(), &d), "");
    EXPECT_THROW(LoadGame(1), plat::InOutError);
    EXPECT_EQ(StateNow(), before);

    Bytes edge = good;
    l.put(edge, l.edge);
    ASSERT_EQ(DeserializeSave(edge.data(), edge.size(), &d), "");
    // The reader keeps what it accepted: written again, the file is the same
    // but for the options, which are not read back.
    Bytes again = SerializeSave(d);
    EXPECT_TRUE(std::equal(again.begin() + TOptions::kSize, again.end(), edge.begin() + TOptions::kSize));
    WriteSave(edge);
    EXPECT_NO_THROW(LoadGame(1));
    // Back to the running game of the start for the next limit.
    WriteSave(good);
    LoadGame(1);
    GameSystem.SetFlag(3, 1);
  }
}

}  // namespace
}  // namespace ost
