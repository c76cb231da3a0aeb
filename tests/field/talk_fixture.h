// A screen for the conversation's and the battle ground's tests: a 640 x 480
// back buffer, the tile sheets and PictureB as plain surfaces, the text
// renderer, a temporary data folder, and a map script with one talkative
// person.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "field/world/game_system.h"
#include "field/script/interpreter.h"
#include "field/people/person.h"
#include "field/world/talk_data.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "text/win_han.h"

namespace ost::test {

namespace hl = plat::headless;

// Person 2 opens with three choices and a greeting; 5 answers and goes on,
// 2 answers and ends the talk itself, 1 says goodbye.
inline constexpr const char* kTalkScript =
    "Description Begin\n"
    "Map File : Tiny\n"
    "Description End\n"
    "Script File Ready\n"
    "Script File Begin\n"
    "name <Ann>\n"
    "Scription Ready\n"
    "add talk(1,\"Goodbye then\")\n"
    "add talk(2,\"Leave me be\")\n"
    "add talk(5,\"Tell me more\")\n"
    "talk(\"Hello there\")\n"
    "Scription Begin\n"
    "if you talked(5)\n"
    "   talk(\"More, then\")\n"
    "if you talked(2)\n"
    "   talk(\"As you wish\")\n"
    "   exit talk()\n"
    "if you talked(1)\n"
    "   talk(\"Farewell\")\n"
    "Scription End\n"
    "Script File End\n";

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    char tmpl[] = "/tmp/ost_talk_XXXXXX";
    dir_ = std::string(mkdtemp(tmpl)) + "/";
    plat::SetRoots(dir_, dir_);
    ScreenWidth = 640;
    ScreenHeight = 480;
    ViewX = ViewY = 0;
    Basic.BackLocked = 0;
    Basic.LockDesc = TLockDesc{};
    Basic.PixelFormat = 0;
    SetPixelFormat(0);
    Basic.BackBuffer = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
    for (int i = 1; i <= 7; ++i) Basic.Surfaces[i] = std::make_shared<plat::Surface>(640, 480, plat::PixelLayout::Rgb565);
    HanInit(PutPixel16);
    Options = TOptions{};
    SystemMessage = TSystemMessage{};
    Basic.LastKey = 0;
    ResetGame();
  }
  void TearDown() override {
    ResetGame();
    Basic.UnlockBackBuffer();
    Basic.BackBuffer.reset();
    for (auto& s : Basic.Surfaces) s.reset();
    SystemMessage = TSystemMessage{};
    std::filesystem::remove_all(dir_);
    hl::Reset();
  }
  static void ResetGame() {
    for (auto& p : GameSystem.Persons) p.reset();
    for (auto& m : GameSystem.Messages) m.reset();
    GameSystem.ReleaseSprites();
    GameSystem.Map = TMap{};
    GameSystem.ControlledId = 1;
    GameSystem.EncounterLevel = 2;
    GameSystem.TalkActive = 0;
    PersonCount = 0;
    TalkData.Reset();
    TalkData.Mode = 0;
  }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
  }
  std::vector<uint8_t> ReadFile(const std::string& name) const {
    std::vector<uint8_t> out;
    plat::ReadWholeFile(dir_ + name, &out);
    return out;
  }
  static TPerson* AddPerson(int id, int x, int y) {
    GameSystem.Persons[id] = MakePerson(id);
    if (PersonCount < id) PersonCount = id;
    GameSystem.Persons[id]->Warp(x, y);
    return GameSystem.Persons[id].get();
  }
  // A w x h map of floor 1 at level 0.
  static void MakeMap(int w, int h, int16_t floor = 1) {
    TMap& m = GameSystem.Map;
    m = TMap{};
    m.Header.Width = w;
    m.Header.Height = h;
    TMapCell c;
    c.Floor = floor;
    m.Cells.assign(size_t(w * h), c);
    m.RoomMask.assign(size_t(w * h), 1);
  }
  static TMapCell& Cell(int x, int y) { return GameSystem.Map.Cells[size_t(x + y * GameSystem.Map.Width())]; }

  // Fills a rectangle of a surface with one colour.
  static void Fill(int surface, plat::Rect r, uint16_t colour) {
    plat::Surface& s = *Basic.Surfaces[surface];
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) s.Row(y)[x] = colour;
  }
  static uint16_t Pixel(int x, int y) {
    Basic.UnlockBackBuffer();
    return Basic.BackBuffer->Row(y)[x];
  }
  static void ClearScreen() {
    Basic.UnlockBackBuffer();
    ClearSurface(Basic.BackBuffer);
  }

  std::string dir_;
};

}  // namespace ost::test
