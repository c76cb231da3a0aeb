// The main form's window events, the exception hook, activation and
// minimising, and the program entry.
#include <string>

#include "shell/basic.h"
#include "shell/message_box.h"
#include "shell/pixel_layer.h"
#include "shell/voice.h"
#include "text/win_han.h"

namespace ost {

TBasic Basic;

namespace {
// The application's title: the caption of its message boxes.
const char kApplicationTitle[] = "Ostrevane";
constexpr int kKeyF12 = 123;
}  // namespace

void TBasic::FormCreate() {
  FirstShow = 1;
  AppActive = 1;
  DDFormCreate();
  HanInit(PutPixel16);
  HanSetGradient(0);
}

void TBasic::FormShow() { DDFormShow(); }

void TBasic::FormDestroy() {
  HanDone();
  DDFormDestroy();
}

void TBasic::FormKeyDown(int key) {
  if (key == kKeyF12) Close();
  if (DropInputUntilFrame) return;
  if (key < 37 || key > 40) LastKey = key;
}

void TBasic::FormKeyDownAtPoll(int key) {
  if (key == kKeyF12) Close();
}

void TBasic::FormMouseDown(plat::MouseButton button) {
  if (DropInputUntilFrame) return;
  if (button == plat::MouseButton::Left) LastKey = 1;
  if (button == plat::MouseButton::Right) LastKey = 2;
}

void TBasic::FormMinimize() {
  SavedIdle = IdleOn;
  SetIdleHandler(false);
}

void TBasic::FormOnRestore() { SetIdleHandler(SavedIdle != 0); }

void TBasic::AppException(const std::exception& e) {
  plat::MessageBeep(0);
  const bool idle = IdleOn != 0;
  // No frame may run inside the message box's own loop.
  SetIdleHandler(false);
  const bool was_locked = BackLocked != 0;
  if (was_locked) UnlockBackBuffer();
  if (plat::ShowErrorBox(kApplicationTitle, e.what()) == plat::ErrorBoxPlace::InWindow)
    ShowMessageInWindow(e.what());
  if (was_locked) LockBackBuffer();
  SetIdleHandler(idle);
}

void TBasic::WMActivateApp(bool active) {
  AppActive = active ? 1 : 0;
  if (active) {
    FrameCount = -50;
    TickStamp = int64_t(plat::SystemTickMs());
    SetIdleHandler(true);
  } else if (Options.FullScreen) {
    SetIdleHandler(false);
  }
}

void TBasic::WMMciNotify(uint32_t code, uint32_t device) {
  if (code == plat::kNotifySuccessful && SharedVoice) SharedVoice->MciNotify(code, device);
}

void TBasic::SetIdleHandler(bool on) {
  if (on == (IdleOn != 0)) return;
  IdleOn = on ? 1 : 0;
  if (on)
    plat::SetIdle([this] { return AppIdle(); });
  else
    plat::SetIdle(nullptr);
}

bool TBasic::AppIdle() {
  WaitForEventAfterFrame = false;
  DoFrame(true);
  // Called again at once, unless the frame waits for an event: then after it.
  const bool again = !WaitForEventAfterFrame;
  WaitForEventAfterFrame = false;
  return again;
}

void TBasic::Close() { plat::Terminate(); }

int RunApplication() {
  Basic.FormCreate();
  Basic.FormShow();
  if (!plat::Terminated()) plat::Run();
  Basic.FormDestroy();
  return Basic.ExitCode;
}

}  // namespace ost
