// The field scene's start, frame and end, and the drawing pass of a frame.
#include "field/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <cstdio>
#include <string>

#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/world/map_change.h"
#include "field/people/person.h"
#include "field/people/schedule.h"
#include "field/world/talk_data.h"
#include "field/talk/float_message.h"
#include "field/talk/system_menu.h"
#include "field/talk/talk_window.h"
#include "field/draw/render.h"
#include "field/scene/field_mouse.h"
#include "field/input/mouse.h"
#include "field/script/map_change.h"
#include "field/script/section_runners.h"
#include "field/world/field_hooks.h"
#include "field/script/map_script.h"
#include "field/world/tile_table.h"
#include "platform/random.h"
#include "platform/time.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "shell/voice.h"
#include "text/win_han.h"

namespace ost {

namespace {
// The hooks as the scene wires them.
constexpr TFieldHooks kWiredHooks{
    .DrawFrame = &FieldDraw,
    .RunScriptLine = &ExecuteScriptLine,
    .OpenTalk =
        [](int32_t Id) {
          TalkData.Reset();
          RunTalkOpening(Id);
        },
    .MakeFloatMessage = &MakeFloatMessage,
    .OpenSystemMenu = &SystemMenu,
    .SnapshotBattleGround = &SnapshotBattleGround,
};
}  // namespace

void WireFieldHooks() { FieldHooks = kWiredHooks; }

namespace {
// Wired before main, so that every program with the field scene starts with
// them (the game, the runner, the benchmarks).
[[maybe_unused]] const bool kHooksWired = (WireFieldHooks(), true);
}  // namespace

namespace {

constexpr int kLastVirtualKey = 145;
constexpr TColor kDateColour = 0x00FFC896;  // RGB(150, 200, 255)

bool g_ready = false;
uint64_t g_last_frame_ms = 0;

void ReleaseMusic() {
  if (SharedVoice == nullptr) return;
  SharedVoice->CloseMidi();
  SharedVoice->CloseWaves();
  delete SharedVoice;
  SharedVoice = nullptr;
}

// Frames are paced so that a cell step takes about 260 ms: at high frame
// rates the clock would otherwise round its step to nothing. The platform's
// sleep moves the headless clock too.
void PaceFrame() {
  const uint64_t now = plat::MultimediaTimeMs();
  const uint32_t interval = FrameInterval();
  if (g_last_frame_ms != 0 && now >= g_last_frame_ms && now - g_last_frame_ms < interval)
    plat::SleepMs(uint32_t(interval - (now - g_last_frame_ms)));
  g_last_frame_ms = plat::MultimediaTimeMs();
}

// A map change asked for by a person walking through an exit, carried out
// once every person's turn of the frame is over.
void CarryOutMapChange() {
  if (!PendingMapChange.Pending) return;
  const TPendingMapChange change = PendingMapChange;
  PendingMapChange = TPendingMapChange{};
  SavePersons();
  try {
    // A map whose script is missing is not entered, after a message naming
    // the file that is wrong: the map whose exit leads nowhere, or the
    // missing script.
    if (!change.From.empty() && change.Target.empty())
      throw std::runtime_error(change.From + ": an exit without a map");
    if (!LoadMap(change.Target, change.X, change.Y)) {
      const std::string script = AddScriptExt(change.Target);
      if (!change.From.empty()) throw std::runtime_error(change.From + ": exit to " + script + ", which is not there");
      throw std::runtime_error("File not found : " + script);
    }
  } catch (const std::exception& e) {
    // A damaged map or script: the persons stay where they are, and the
    // message is not shown again at every try.
    Basic.ReportOnce(e);
    return;
  }
  RestorePersons(false);
}

}  // namespace

bool FieldReady() { return g_ready; }

void ResetFieldGlobals() {
  g_ready = false;
  g_last_frame_ms = 0;
  WireFieldHooks();
  ResetPopupBackdrop();
  Schedules = {};
  ResetFieldWorld();
}

uint8_t ClockStep(double frames_per_second) {
  if (!(frames_per_second > 0)) return 255;
  const double s = std::nearbyint(40.0 / frames_per_second);  // halves to even
  return uint8_t(std::clamp(s, 0.0, 255.0));
}

std::string DateLine() {
  const TGameTime& c = GameSystem.Clock;
  char line[64];
  std::snprintf(line, sizeof line, "<%d/%d/%d>  [%d:%d]", int(c.Year), int(c.Month), int(c.Day), int(c.Hour),
                int(c.Minute));
  return line;
}

void FieldStart() {
  g_ready = false;
  plat::Randomize();
  ViewX = 0;
  ViewY = 0;
  PendingMapChange = TPendingMapChange{};
  GameSystem.Map = TMap{};
  BuildTileTable();
  // A missing bank raises "File not found : Tosk.Dat"; a damaged one keeps
  // the images read before the damage.
  const std::string bank_error = GameSystem.LoadSprites();
  if (!bank_error.empty()) Basic.ReportDamagedFile(kSpriteBankName, bank_error);
  // Keys pressed before the field began do not count as pressed.
  for (int vk = 1; vk <= kLastVirtualKey; ++vk)
    while ((KeyHeld(vk) & 1) != 0) {
    }
  StartPointerGate();
  if (!Options.EditorMode) {
    if (!LoadMap(kFirstMapName, -1, -1))
      throw std::runtime_error(std::string("File not found : ") + kFirstMapName + ".QV");
  } else {
    GameSystem.Map.Load(std::string(kFirstMapName) + ".ZMp");
    for (auto& p : GameSystem.Persons) p.reset();
    PersonCount = 1;
    GameSystem.Persons[1] = MakePerson(1);
    GameSystem.Persons[1]->Warp(GameSystem.Map.Header.StartX, GameSystem.Map.Header.StartY);
  }
  g_last_frame_ms = 0;
  g_ready = true;
}

void FieldEnd() {
  g_ready = false;
  if (!Options.EditorMode) ReleaseMusic();
  GameSystem.Map = TMap{};
  for (int id = 1; id <= kMaxPersons; ++id) {
    try {
      GameSystem.Persons[id].reset();
    } catch (...) {  // one person's release never keeps the others
    }
  }
  GameSystem.ReleaseSprites();
  PendingMapChange = TPendingMapChange{};
}

void FieldFrame() {
  if (!g_ready) return;
  PaceFrame();
  // Both halves branch on the talk state at the frame's start: the picture
  // may start or end a talk.
  const bool talking = GameSystem.TalkActive == 1;
  FieldDraw(true, true, true);
  const uint8_t step = ClockStep(FramesPerSecond);
  if (!talking) {
    for (int id = 1; id <= PersonCount && id <= kMaxPersons; ++id)
      if (TPerson* p = GameSystem.Person(id)) p->Process();
    GameSystem.PassTime(0, 0, step);
  } else {
    for (int id = 1; id <= PersonCount && id <= kMaxPersons; ++id) {
      if (id == GameSystem.ControlledId || id == SystemMessage.EventNumber) continue;
      if (TPerson* p = GameSystem.Person(id)) p->Process();
    }
    GameSystem.PassTime(0, 0, step);
    ReadTalkInput();
    if (TalkData.Mode == 0) {
      GameSystem.TalkActive = 0;
      TalkData.EndedAtMs = plat::SystemTickMs();
    }
  }
  CarryOutMapChange();
  Basic.LastKey = 0;
}

void FieldDraw(bool DrawCursor, bool, bool Present) {
  if (!g_ready) return;
  if (Options.AutoSpeed && !Options.EditorMode && Basic.FrameCount < 100)
    SetAutoSpeed(FramesPerSecond);
  ++GameSystem.FrameCounter;
  DrawMap();
  if (GameSystem.TalkActive == 1) DrawTalkWindow();
  if (DrawCursor) RunFieldMouse();
  Basic.LockBackBuffer();
  if (Basic.BackLocked) HanTextOut(0, 0, DateLine(), kDateColour, 1);
  Basic.UnlockBackBuffer();
  for (int i = 1; i <= kMessageSlots; ++i) {
    std::unique_ptr<TTile>& m = GameSystem.Messages[i];
    if (m && !m->Process()) m.reset();
  }
  if (Present) FlipScreen();
}

}  // namespace ost
