// The display: window style, the set-up with its failure messages, the back
// buffer's lock, the result check and the restore of lost surfaces.
#include <string>

#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "shell/scene_hooks.h"
#include "text/cp949.h"

namespace ost {

namespace {

using plat::DisplayStep;

// Turns a failed set-up step into an exception, so DDFormShow can list its steps in order and
// leave at the first failure. The message is converted from UTF-8 to code page 949 before it is
// thrown.
void Need(DisplayStep step, const char* message_utf8) {
  if (!plat::DisplayStepOk(step)) throw TDisplaySetupError(Cp949FromUtf8(message_utf8));
}

SurfacePtr NeedSurface(int w, int h, bool system_memory, const char* message_utf8) {
  SurfacePtr s = plat::CreateSurface(w, h, system_memory);
  if (!s) throw TDisplaySetupError(Cp949FromUtf8(message_utf8));
  return s;
}

}  // namespace

// The handlers are installed before OpenWindow, so an event raised while the window opens already
// finds them. They capture this, so the object must stay at its address until the window is
// closed.
void TBasic::DDFormCreate() {
  BackLocked = 0;
  SavedIdle = 0;
  IdleOn = 0;
  plat::AppHandlers h;
  h.key_down = [this](int vk) { FormKeyDown(vk); };
  // F12 closes the game in the battle's waits too, which poll without
  // handling window messages.
  h.key_down_at_poll = [this](int vk) { FormKeyDownAtPoll(vk); };
  h.mouse_down = [this](plat::MouseButton b, int, int) { FormMouseDown(b); };
  h.activate = [this](bool active) { WMActivateApp(active); };
  h.minimize = [this] { FormMinimize(); };
  h.restore = [this] { FormOnRestore(); };
  h.close_request = [this] { Close(); };
  h.music_notify = [this](uint32_t code, uint32_t device) { WMMciNotify(code, device); };
  h.exception = [this](const std::exception& e) { AppException(e); };
  plat::SetHandlers(std::move(h));
  plat::DisplayConfig config;
  config.full_screen = Options.FullScreen != 0;
  config.width = ScreenWidth;
  config.height = ScreenHeight;
  config.title = "Ostrevane";
  plat::OpenWindow(config);
}

// Runs the set-up once. All steps share one catch, so a failure at any of them skips the scene
// start and leaves DisplayReady unset.
void TBasic::DDFormShow() {
  if (!FirstShow) return;
  FirstShow = 0;  // a failed set-up is not tried again
  const int w = ScreenWidth, h = ScreenHeight;
  const bool sysmem = Options.SystemMemory != 0;
  try {
    if (!plat::WindowOpen()) throw TDisplaySetupError(Cp949FromUtf8("DirectDraw 객체 생성 실패"));
    Need(DisplayStep::CreateDevice, "DirectDraw 객체 생성 실패");
    Need(DisplayStep::QueryInterface, "IDirectDraw2 객체 쿼리 실패");
    if (Options.FullScreen) {
      Need(DisplayStep::ExclusiveMode, "배타적 풀스크린 얻기 실패");
      if (!plat::DisplayStepOk(DisplayStep::DisplayMode))
        throw TDisplaySetupError(std::to_string(w) + " x " + std::to_string(h) + " x " +
                                 Cp949FromUtf8("16bit 모드 실패"));
      Need(DisplayStep::PrimaryFlipChain, "복합 화상 공간 생성 실패");
      PrimarySurface = NeedSurface(w, h, sysmem, "복합 화상 공간 생성 실패");
      Need(DisplayStep::AttachedBackBuffer, "후면 버퍼 생성 실패");
      BackBuffer = NeedSurface(w, h, sysmem, "후면 버퍼 생성 실패");
    } else {
      Need(DisplayStep::NormalMode, "일반 윈도우 모드 설정 실패");
      Need(DisplayStep::PrimarySingle, "단일 화상 공간 생성 실패");
      PrimarySurface = NeedSurface(w, h, false, "단일 화상 공간 생성 실패");
      Need(DisplayStep::OffscreenBack, "가상 버퍼 생성 실패");
      BackBuffer = NeedSurface(w, h, sysmem, "가상 버퍼 생성 실패");
      Need(DisplayStep::CreateClipper, "클리퍼 객체 생성 실패");
      Need(DisplayStep::BindClipper, "클리퍼 객체 결합 실패");
      Need(DisplayStep::AttachClipper, "클리퍼 표면 추가 실패");
    }
    // The two pictures go into slots 6 and 7, which RestoreSurfaces and ReloadBitmaps also
    // address. Slots from 1 to BlockCount are filled when the field scene starts.
    for (int i = 1; i <= 2; ++i)
      Surfaces[5 + i] = LoadRequiredBitmapSurface(MakeBitmapName("Vuza", i), sysmem);
    for (int i = 1; i <= 2; ++i) Need(DisplayStep::ColorKey, "투명색 지정 실패");
    Need(DisplayStep::ReadPixelFormat, "픽셀 포맷 읽기 실패");
    // A red mask of 0x7C00 means five bits per colour, where white is 0x7FFF; with six green bits
    // white is 0xFFFF. The colour key has to match the format.
    if (plat::PrimaryRedMask() == 0x7C00) {
      PixelFormat = 1;
      ColorKey = 0x7FFF;
      SetPixelFormat(1);
    } else {  // 0xF800, and any other mask
      PixelFormat = 0;
      ColorKey = 0xFFFF;
      SetPixelFormat(0);
    }
  } catch (const std::exception& e) {
    // A display that could not be set up ends the program after the message.
    AppException(e);
    // RunApplication returns this as the program's result, after FormDestroy has still run.
    ExitCode = 1;
    Close();
    return;
  }
  FrameCount = -50;
  TickStamp = int64_t(plat::SystemTickMs());
  plat::ShowSystemCursor(false);
  // Set before the scene starts, because DDFormDestroy calls EndScene only when this is true.
  DisplayReady = true;
  StartSceneOrGoBack();
  SetIdleHandler(true);
  SavedIdle = 1;
}

// The order matters: the lock is released while the back buffer still exists, and the scene ends
// before its surfaces are freed.
void TBasic::DDFormDestroy() {
  UnlockBackBuffer();
  SetIdleHandler(false);
  if (DisplayReady) {
    DisplayReady = false;
    try {
      EndScene();
    } catch (const std::exception& e) {
      AppException(e);
    }
  }
  for (SurfacePtr& s : Surfaces) s.reset();
  BackBuffer.reset();
  PrimarySurface.reset();
  plat::Handlers().exception = nullptr;
  plat::CloseWindow();
}

// Locks do not nest: a second call does nothing, and one unlock releases the buffer. If every try
// fails, BackLocked stays 0 and LockDesc is not filled.
void TBasic::LockBackBuffer() {
  if (BackLocked || !BackBuffer) return;
  uint16_t* pixels = nullptr;
  int pitch = 0;
  const plat::DisplayResult r = RetryDD([&] { return BackBuffer->Lock(&pixels, &pitch); });
  if (r == plat::kDisplayOk) {
    LockDesc.Pixels = pixels;
    LockDesc.Pitch = pitch;
    BackLocked = 1;
  }
}

void TBasic::UnlockBackBuffer() {
  if (!BackLocked) return;
  if (BackBuffer) BackBuffer->Unlock();
  BackLocked = 0;
  // Clears the pixel pointer, which is not valid once the surface is unlocked.
  LockDesc = TLockDesc{};
}

// True means stop trying, not success: other errors also give true. A lost surface gives false, so
// another try, only when the restore worked.
bool TBasic::CheckDDResult(plat::DisplayResult result) {
  switch (result) {
    case plat::kDisplayOk:
      return true;
    case plat::kSurfaceLost:
      return RestoreSurfaces() != plat::kDisplayOk;
    case plat::kWasStillDrawing:
      return false;
    default:
      return true;
  }
}

// Repeats the call without a pause, up to kMaxDisplayTries times. For example, a lost surface that
// is restored leads to a second call, and its result is returned. The caller must still compare
// the result with kDisplayOk.
plat::DisplayResult TBasic::RetryDD(const std::function<plat::DisplayResult()>& call) {
  plat::DisplayResult r = plat::kDisplayGenericError;
  for (int i = 0; i < kMaxDisplayTries; ++i) {
    r = call();
    if (CheckDDResult(r)) break;
  }
  return r;
}

// Stops at the first surface that fails and returns its code. Empty slots count as restored, since
// the block surfaces exist only during the field scene.
plat::DisplayResult TBasic::RestoreSurfaces() {
  auto restore = [](const SurfacePtr& s) { return s ? s->Restore() : plat::kDisplayOk; };
  // The back buffer belongs to the primary's chain: restored with it.
  if (plat::DisplayResult r = restore(PrimarySurface)) return r;
  if (plat::DisplayResult r = restore(BackBuffer)) return r;
  for (int i = 1; i <= BlockCount; ++i)
    if (plat::DisplayResult r = restore(Surfaces[i])) return r;
  for (int i = 6; i <= 7; ++i)
    if (plat::DisplayResult r = restore(Surfaces[i])) return r;
  // Restoring gives a surface its memory back but not its picture, so the bitmaps are read again,
  // and only after every restore succeeded.
  ReloadBitmaps();
  return plat::kDisplayOk;
}

void TBasic::ReloadBitmaps() {
  for (int i = 1; i <= BlockCount; ++i)
    if (Surfaces[i]) ReloadBitmap(Surfaces[i], MakeBitmapName("Block", i));
  for (int i = 1; i <= 2; ++i)
    if (Surfaces[5 + i]) ReloadBitmap(Surfaces[5 + i], MakeBitmapName("Vuza", i));
}

}  // namespace ost
