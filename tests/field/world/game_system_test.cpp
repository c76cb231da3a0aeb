// Flags, variables, the clock, snapshots and the person slots.
#include "field/world/game_system.h"

#include <gtest/gtest.h>

#include "field/people/person.h"
#include "field_fixture.h"

namespace ost {
namespace {

using test::FieldTest;

// Flag n is bit n % 8 of byte n / 8, lowest bit first: 7 is the top bit of byte 0, 8 the bottom
// bit of byte 1, and 399 the top bit of byte 49, the last one in range.
TEST_F(FieldTest, Flags) {
  TGameSystem& g = GameSystem;
  g.SetFlag(7, 1);
  EXPECT_EQ(g.Flags[0], 0x80);
  g.SetFlag(8, 1);
  EXPECT_EQ(g.Flags[1], 0x01);
  g.SetFlag(399, 1);
  EXPECT_EQ(g.Flags[49], 0x80);
  EXPECT_TRUE(g.GetFlag(399));
  g.SetFlag(400, 1);
  g.SetFlag(-1, 1);
  // Reading an out-of-range flag answers false, even straight after an attempt to set it.
  EXPECT_FALSE(g.GetFlag(400));
  EXPECT_FALSE(g.GetFlag(-1));
  g.SetFlag(5, 1);
  EXPECT_TRUE(g.GetFlag(5));
  g.SetFlag(5, 2);  // any value but 1 clears
  EXPECT_FALSE(g.GetFlag(5));
  EXPECT_TRUE(g.GetFlag(7));
}

// Flag numbers outside 0..399 and variables past 49 touch no byte: neither
// the flags and variables nor what lies beside them in the game system.
TEST_F(FieldTest, FlagsAndVariablesOutOfRangeWriteNothing) {
  TGameSystem& g = GameSystem;
  // With every valid flag set, the numbers tried next can only show up as a changed byte outside
  // the flags.
  for (int n = 0; n < kFlagCount; ++n) g.SetFlag(n, 1);
  for (uint8_t f : g.Flags) EXPECT_EQ(f, 0xFF);
  // The numbers cover the two bytes on either side of the array: 400 to 407 would fall in byte 50
  // and 408 to 415 in byte 51.
  for (int n : {-16, -9, -8, -1, kFlagCount, kFlagCount + 1, kFlagCount + 7, kFlagCount + 8, kFlagCount + 15}) {
    g.SetFlag(n, 1);
    for (uint8_t v : g.Vars) EXPECT_EQ(v, 0) << n;
    EXPECT_EQ(g.EncounterLevel, kMinEncounterLevel) << n;
  }
  for (int n = 0; n < kFlagCount; ++n) g.SetFlag(n, 0);
  for (int n : {-8, -1, kFlagCount, kFlagCount + 7}) {
    // A stray clear is visible only where bits are set, so these two bytes are filled first; the
    // pass above, which sets flags, needed them at zero.
    g.Vars[0] = g.Vars[1] = 0xFF;
    g.SetFlag(n, 0);
    EXPECT_EQ(g.Vars[0], 0xFF) << n;
    EXPECT_EQ(g.Vars[1], 0xFF) << n;
  }
  for (uint8_t f : g.Flags) EXPECT_EQ(f, 0);
  // Back to zero, so that a misplaced 0xAB would be noticed.
  for (uint8_t& v : g.Vars) v = 0;
  for (int n : {kVarCount, kVarCount + 1, 255}) {
    g.SetVar(uint8_t(n), 0xAB);
    for (uint8_t v : g.Vars) EXPECT_EQ(v, 0) << n;
    EXPECT_EQ(g.EncounterLevel, kMinEncounterLevel) << n;  // the field after them
  }
}

TEST_F(FieldTest, Variables) {
  TGameSystem& g = GameSystem;
  g.SetVar(uint8_t(300), 9);  // a script's 300 arrives as 44
  EXPECT_EQ(g.GetVar(44), 9);
  g.SetVar(uint8_t(306), 9);  // 50: nothing
  EXPECT_EQ(g.GetVar(50), 0);
  // 49 is the last variable, and it holds the full byte range.
  g.SetVar(49, 255);
  EXPECT_EQ(g.GetVar(49), 255);
  EXPECT_EQ(g.GetVar(255), 0);
}

TEST_F(FieldTest, ClockCarriesAndNight) {
  TGameSystem& g = GameSystem;
  // Months and days count from 0, with 30 days to a month and 12 months to a year, so this is the
  // last minute of year 72. Adding 90 seconds leaves 30 and carries one minute, which runs on
  // through hour, day and month into the year.
  g.Clock = TGameTime{72, 11, 29, 23, 59, 0};
  g.PassTime(0, 0, 90);
  EXPECT_EQ(g.Clock.Year, 73);
  EXPECT_EQ(g.Clock.Month, 0);
  EXPECT_EQ(g.Clock.Day, 0);
  EXPECT_EQ(g.Clock.Hour, 0);
  EXPECT_EQ(g.Clock.Minute, 0);
  EXPECT_EQ(g.Clock.Second, 30);
  EXPECT_EQ(g.Night, 1);

  // Night runs from 19:00:00 up to 05:59:59; the cases stand on both sides of each boundary.
  struct {
    uint8_t h, m, s, night;
  } times[] = {{6, 0, 0, 0}, {19, 0, 0, 1}, {18, 59, 59, 0}, {5, 59, 59, 1}, {12, 0, 0, 0}, {0, 0, 0, 1}};
  for (auto t : times) {
    g.SetTime(t.h, t.m, t.s);
    EXPECT_EQ(g.Night, t.night) << int(t.h) << ":" << int(t.m);
  }
  // SetTime normalises too: 25:70:00 is 02:10 on the next day.
  g.Clock = TGameTime{1, 2, 3, 0, 0, 0};
  g.SetTime(25, 70, 0);
  EXPECT_EQ(g.Clock.Day, 4);
  EXPECT_EQ(g.Clock.Hour, 2);
  EXPECT_EQ(g.Clock.Minute, 10);
  // Each field is a byte: an addition wraps at 256 before the carries.
  g.Clock = TGameTime{0, 0, 0, 0, 0, 200};
  g.PassTime(0, 0, 100);  // 300 wraps to 44
  EXPECT_EQ(g.Clock.Second, 44);
  EXPECT_EQ(g.Clock.Minute, 0);
  g.Clock = TGameTime{255, 11, 29, 23, 59, 59};
  g.PassTime(0, 0, 1);  // the year wraps after 255
  EXPECT_EQ(g.Clock.Year, 0);
  // A stamp other than the clock does not touch Night.
  g.SetTime(12, 0, 0);
  TGameTime t{0, 0, 0, 30, 0, 0};
  g.NormaliseTime(t);
  EXPECT_EQ(t.Day, 1);
  EXPECT_EQ(t.Hour, 6);
  EXPECT_EQ(g.Night, 0);
}

TEST_F(FieldTest, TimeReached) {
  TGameSystem& g = GameSystem;
  g.Clock = TGameTime{72, 10, 18, 8, 0, 0};
  // An equal time counts as reached. Otherwise the largest unit that differs decides, so month 9
  // on its last day is still before month 10 on day 18.
  EXPECT_TRUE(g.TimeReached(g.Clock));
  EXPECT_TRUE(g.TimeReached(TGameTime{72, 9, 29, 23, 59, 59}));   // an earlier month, any day
  EXPECT_TRUE(g.TimeReached(TGameTime{71, 11, 29, 0, 0, 0}));
  EXPECT_FALSE(g.TimeReached(TGameTime{72, 11, 0, 0, 0, 0}));
  EXPECT_FALSE(g.TimeReached(TGameTime{72, 10, 18, 8, 0, 1}));
  EXPECT_TRUE(g.TimeReached(TGameTime{72, 10, 18, 7, 59, 59}));
  EXPECT_FALSE(g.TimeReached(TGameTime{73, 0, 0, 0, 0, 0}));
}

TEST_F(FieldTest, SnapshotBytesFieldByField) {
  TPersonSnapshot s{28, -1, 300, 2, 7};
  uint8_t b[TPersonSnapshot::kSize];
  // The filler makes any byte that Serialize leaves unwritten differ from the expected ones.
  std::fill(std::begin(b), std::end(b), uint8_t(0xAA));
  s.Serialize(b);
  // Five 32-bit integers, low byte first: -1 becomes four 0xFF bytes and 300 (0x012C) becomes 2C
  // 01 00 00.
  const uint8_t want[20] = {28, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0};
  EXPECT_TRUE(std::equal(std::begin(b), std::end(b), std::begin(want)));
  EXPECT_EQ(TPersonSnapshot::Deserialize(b), s);

  // Reading checks the two fields separately: a base outside 0..446 becomes 0 and a facing above 3
  // becomes 0, while the other field keeps its value.
  struct {
    int32_t base;
    uint8_t facing;
    int32_t base_after;
    uint8_t facing_after;
  } cases[] = {{446, 3, 446, 3}, {447, 0, 0, 0}, {1, 4, 1, 0}, {0, 1, 0, 1}, {-8, 0, 0, 0}, {188, 255, 188, 0}};
  for (auto c : cases) {
    TPersonSnapshot in{c.base, 1, 2, c.facing, 0};
    in.Serialize(b);
    // Byte 12 is the low byte of the fourth integer, the facing. Setting it directly gives
    // Deserialize the raw value whatever Serialize wrote there.
    b[12] = c.facing;
    const TPersonSnapshot out = TPersonSnapshot::Deserialize(b);
    EXPECT_EQ(out.SpriteBase, c.base_after) << c.base;
    EXPECT_EQ(out.Facing, c.facing_after) << int(c.facing);
  }
  uint8_t t[6];
  SerializeTime(TGameTime{72, 10, 18, 8, 1, 2}, t);
  const uint8_t tw[6] = {72, 10, 18, 8, 1, 2};
  EXPECT_TRUE(std::equal(t, t + 6, tw));
  const TGameTime back = DeserializeTime(t);
  EXPECT_EQ(back.Minute, 1);
  EXPECT_EQ(back.Second, 2);
}

TEST_F(FieldTest, SaveAndRestorePersons) {
  TGameSystem& g = GameSystem;
  test::MakeMap(g.Map, 10, 10);
  TPerson* hero = AddPerson(1, 2, 2);
  TPerson* other = AddPerson(5, 6, 6);
  hero->Facing = 3;
  hero->SpriteBase = 8;
  other->SpriteBase = 48;
  other->Facing = 1;
  // This entry is what the snapshot's fifth field saves and what FollowId() returns after the full
  // restore.
  other->Internal[8] = 1;
  g.Snapshots[7].SpriteBase = 99;  // no person 7: cleared
  SavePersons();
  EXPECT_EQ(g.Snapshots[1], (TPersonSnapshot{8, 2, 2, 3, 0}));
  EXPECT_EQ(g.Snapshots[5], (TPersonSnapshot{48, 6, 6, 1, 1}));
  EXPECT_EQ(g.Snapshots[7].SpriteBase, 0);

  // After a map change person 1 keeps its new cell and takes facing and looks.
  hero->Warp(8, 8);
  hero->Facing = 0;
  hero->SpriteBase = 28;
  hero->SpeechLines[1] = "hello";
  other->Warp(0, 0);
  other->Facing = 2;
  // With false only person 1 is restored, and its spoken lines are emptied; person 5 keeps the
  // cell and facing given just above.
  RestorePersons(false);
  EXPECT_EQ(hero->X, 8);
  EXPECT_EQ(hero->Facing, 3);
  EXPECT_EQ(hero->SpriteBase, 8);
  EXPECT_EQ(hero->SpeechLines[1], "");
  EXPECT_EQ(other->Facing, 2);
  EXPECT_EQ(other->X, 0);

  // All: everyone back to their cells, the map's marks moved with them.
  RestorePersons(true);
  // The first restore did not use up the snapshots, so the same saved cells serve again here.
  EXPECT_EQ(hero->X, 2);
  EXPECT_EQ(hero->Y, 2);
  EXPECT_EQ(other->X, 6);
  EXPECT_EQ(other->Facing, 1);
  EXPECT_EQ(other->FollowId(), 1);
  // The occupancy layer stores a person's number, so moving someone back must zero the cell they
  // leave as well as mark the one they return to.
  EXPECT_EQ(g.Map.GetCell(kLayerOccupancy, 8, 8), 0);
  EXPECT_EQ(g.Map.GetCell(kLayerOccupancy, 2, 2), 1);
  EXPECT_EQ(g.Map.GetCell(kLayerOccupancy, 0, 0), 0);
  EXPECT_EQ(g.Map.GetCell(kLayerOccupancy, 6, 6), 5);
}

TEST_F(FieldTest, LoadedStateIsValidated) {
  TGameSystem& g = GameSystem;
  test::MakeMap(g.Map, 4, 4);
  AddPerson(1, 0, 0);
  AddPerson(3, 1, 1);
  // The controlled person must exist: 4 is an empty slot, 0 and 101 lie outside the slots, and all
  // three fall back to 1. The level is clamped to 2..12, so 13 gives 12 and -7 gives 2.
  struct {
    int32_t controlled, level, controlled_after, level_after;
  } cases[] = {{3, 5, 3, 5}, {4, 1, 1, 2}, {0, 13, 1, 12}, {101, -7, 1, 2}, {1, 12, 1, 12}};
  for (auto c : cases) {
    g.ControlledId = c.controlled;
    g.EncounterLevel = c.level;
    g.ValidateLoadedState();
    EXPECT_EQ(g.ControlledId, c.controlled_after);
    EXPECT_EQ(g.EncounterLevel, c.level_after);
  }
  // Loaded clocks are normalised too: 200 seconds are 3 minutes 20, and Night is worked out from
  // the resulting hour.
  g.Clock = TGameTime{0, 0, 0, 23, 0, 200};
  g.ValidateLoadedState();
  EXPECT_EQ(g.Clock.Hour, 23);
  EXPECT_EQ(g.Clock.Minute, 3);
  EXPECT_EQ(g.Clock.Second, 20);
  EXPECT_EQ(g.Night, 1);
}

TEST_F(FieldTest, SlotsAreChecked) {
  TGameSystem& g = GameSystem;
  // Persons are numbered 1 to 100 and sprites 1 to 461; a number outside gives null instead of
  // reading past the table.
  EXPECT_EQ(g.Person(0), nullptr);
  EXPECT_EQ(g.Person(101), nullptr);
  EXPECT_EQ(g.Person(-5), nullptr);
  EXPECT_EQ(g.Sprite(0), nullptr);
  EXPECT_EQ(g.Sprite(462), nullptr);
  // Sprites come from a bank; empty slots stay null.
  TSpriteBuffer a(2, 2, 0x1234);
  // Bank slots count from 0 but sprite numbers from 1, so slot 0 is read back as Sprite(1) and
  // slot 460 as Sprite(461).
  std::vector<const TSprite*> slots(461, nullptr);
  slots[0] = a.Sprite();
  slots[460] = a.Sprite();
  const auto bytes = WriteImageBank(slots);
  g.LoadSprites(ReadImageBank(bytes.data(), bytes.size(), kSpriteCount, true));
  ASSERT_NE(g.Sprite(1), nullptr);
  ASSERT_NE(g.Sprite(461), nullptr);
  EXPECT_EQ(g.Sprite(2), nullptr);
  // The sprite is 2 x 2, so its last column is 1 and its last pixel has index 3.
  EXPECT_EQ(g.Sprite(461)->LastColumn, 1);
  EXPECT_EQ(g.Sprite(1)->Sprite()->Pixels()[3], 0x1234);
  g.ReleaseSprites();
  EXPECT_EQ(g.Sprite(1), nullptr);
  // The new game's defaults.
  TGameSystem fresh;
  // A separately built object shows the initial values, untouched by what the test did to the
  // global one. Counting from 0, month 10 and day 18 are the eleventh month and the nineteenth
  // day.
  EXPECT_EQ(fresh.EncounterLevel, 2);
  EXPECT_EQ(fresh.ControlledId, 1);
  EXPECT_EQ(fresh.Brush, 1);
  EXPECT_EQ(fresh.Clock.Year, 72);
  EXPECT_EQ(fresh.Clock.Month, 10);
  EXPECT_EQ(fresh.Clock.Day, 18);
  EXPECT_EQ(fresh.Clock.Hour, 8);
}

}  // namespace
}  // namespace ost
