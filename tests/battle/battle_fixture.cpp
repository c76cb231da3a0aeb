#include "battle_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/surface.h"
#include "shell/basic.h"

namespace ost::battle_test {

std::vector<uint8_t> MakeBank(const std::vector<uint16_t>& colours, int w, int h) {
  std::vector<uint8_t> out;
  auto u16 = [&out](unsigned v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
  };
  for (uint16_t c : colours) {
    if (c == 0) {
      out.push_back(0);
      continue;
    }
    out.push_back(255);
    u16(w - 1);
    u16(h - 1);
    u16(4 + 2 * w * h);
    u16(w);
    u16(h);
    for (int i = 0; i < w * h; ++i) u16(c);
  }
  return out;
}

void BattleTest::SetUp() {
  plat::headless::Reset();
  char tmpl[] = "/tmp/ost_battle_XXXXXX";
  dir_ = std::string(mkdtemp(tmpl)) + "/";
  plat::SetRoots(dir_, dir_);
  UseFormat(0);
  ViewX = ViewY = 0;
  ReleaseTables();
  FillTrigTables();
}

void BattleTest::TearDown() {
  ReleaseTables();
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  Basic.BackLocked = 0;
  Basic.LockDesc = TLockDesc{};
  Basic.BackBuffer.reset();
  Basic.PixelFormat = 0;
  Basic.ColorKey = 0xFFFF;
  SetPixelFormat(0);
  ViewX = ViewY = 0;
  std::filesystem::remove_all(dir_);
}

TBattleUnit* BattleTest::Make(int number, int kind, int x, int y, int facing) {
  TBattleUnit* u = CreateBattleUnit(number, x, y, facing, BaseImages[kind]);
  if (u) u->Resistance = 0;
  return u;
}

void BattleTest::Cast(TBattleUnit& caster, const std::string& code, int32_t target, uint8_t k,
                      TActionChooser* chooser) {
  caster.RuneLevel = k;
  caster.RuneCount = 0;
  for (char c : code) caster.Runes[size_t(++caster.RuneCount)] = uint8_t(c - '1');
  caster.Chanting = 1;
  caster.AP = 50;
  CurrentActor = caster.Id;
  caster.ChantRune(0, 0, 3, target, chooser);
}

void BattleTest::UseFormat(int format) {
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  Basic.BackLocked = 0;
  Basic.LockDesc = TLockDesc{};
  Basic.BackBuffer = std::make_shared<plat::Surface>(
      640, 480, format == 1 ? plat::PixelLayout::Rgb555 : plat::PixelLayout::Rgb565);
  Basic.PixelFormat = uint8_t(format);
  Basic.ColorKey = format == 1 ? 0x7FFF : 0xFFFF;
  SetPixelFormat(format);
  ScreenWidth = 640;
  ScreenHeight = 480;
}

void BattleTest::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream(dir_ + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TBattleMap& BattleTest::NewMap(const std::vector<uint8_t>& heights) {
  BattleMap = std::make_unique<TBattleMap>();
  BattleMap->InitFromBytes(heights.data(), heights.size());
  return *BattleMap;
}

uint16_t BattleTest::Pixel(int x, int y) const {
  // Reading the frame ends the drawing into it.
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  return Basic.BackBuffer->Row(y)[x];
}

void BattleTest::ClearScreen(uint16_t colour) {
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) Basic.BackBuffer->Row(y)[x] = colour;
}

}  // namespace ost::battle_test
