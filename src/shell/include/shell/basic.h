// The main form: window events, the idle-driven frame loop, the scene switch,
// and the display (back buffer, pictures, tile sheets, lock, result check).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/platform.h"
#include "shell/options.h"

namespace ost {

using SurfacePtr = std::shared_ptr<plat::Surface>;

// What a lock of the back buffer describes: the first pixel and the pitch.
struct TLockDesc {
  uint16_t* Pixels = nullptr;
  int Pitch = 0;  // bytes from one row to the next
};

constexpr int BlockCount = 5;
// Upper bound of every retry loop around a display call, so that a surface
// that cannot be restored never hangs the game.
constexpr int kMaxDisplayTries = 100;

// A failed step of the display set-up (the message is code page 949 text).
class TDisplaySetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TBasic {
 public:
  // Form fields.
  uint8_t SavedIdle = 0;
  uint8_t IdleOn = 0;
  uint8_t FirstShow = 0;
  uint8_t AppActive = 0;
  int64_t TickStamp = 0;  // system tick (ms) of the frame-rate measure's stamp
  int32_t FrameCount = 0;

  // Display fields.
  uint8_t BackLocked = 0;
  uint8_t PixelFormat = 0;  // 0 RGB565, 1 RGB555
  uint16_t ColorKey = 0xFFFF;
  // The screen: presents copy into it and then show it on the display.
  SurfacePtr PrimarySurface;
  SurfacePtr BackBuffer;
  SurfacePtr Surfaces[8];  // 0 clipper (unused here), 1..5 tile sheets, 6 PictureA, 7 PictureB
  TLockDesc LockDesc;

  int32_t LastKey = 0;
  // Set when the field comes back after a battle: the keys and clicks still
  // on their way from the battle are dropped until the field's first frame.
  uint8_t DropInputUntilFrame = 0;

  // Beyond the form's own fields: the display set-up has completed (so the
  // current scene was started), and the program's exit code.
  bool DisplayReady = false;
  int ExitCode = 0;
  // The messages ReportOnce has shown in this run.
  std::set<std::string> ReportedFiles;
  // Set by a frame that drew nothing and needs nothing until an event comes
  // (a key or click it waits for): the idle pass then sleeps until the next
  // event instead of running the next frame at once. Cleared before each
  // idle pass.
  bool WaitForEventAfterFrame = false;

  SurfacePtr& PictureA() { return Surfaces[6]; }
  SurfacePtr& PictureB() { return Surfaces[7]; }
  SurfacePtr& BlockSurface(int i) { return Surfaces[i]; }  // 1..5

  // Form events and hooks.
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void FormKeyDown(int key);
  // A key press seen by a loop that polls (the battle's waits): F12 closes
  // the game at once; the key still reaches FormKeyDown when messages are
  // handled.
  void FormKeyDownAtPoll(int key);
  void FormMouseDown(plat::MouseButton button);
  void FormMinimize();
  void FormOnRestore();
  void AppException(const std::exception& e);
  void WMActivateApp(bool active);
  void WMMciNotify(uint32_t code, uint32_t device);
  void SetIdleHandler(bool on);
  bool AppIdle();
  void DoFrame(bool from_idle);
  void SetScene(uint8_t scene);
  void RunFrame();
  void StartScene();
  // StartScene; a start that fails is shown, the scene is ended again and the
  // game goes back to the title (or, when the title cannot start either,
  // closes with exit code 1). False when the scene did not start.
  bool StartSceneOrGoBack();
  void EndScene();
  // Closes the form: ends the message loop (the form's destruction follows).
  void Close();
  // Shows the error through the exception hook the first time its message
  // comes in this run, for failures that the game goes on after.
  void ReportOnce(const std::exception& e);
  // ReportOnce of "FILE: what", for a damaged file that the game goes on
  // without (or with the part of it that it read).
  void ReportDamagedFile(const std::string& file_name, const std::string& what);

  // Display.
  void DDFormCreate();
  void DDFormShow();
  void DDFormDestroy();
  std::string MakeBitmapName(const std::string& prefix, int number) const;
  SurfacePtr LoadBitmapSurface(const std::string& name, int width, int height, bool system_memory);
  void ReloadBitmap(const SurfacePtr& surface, const std::string& name);
  void LockBackBuffer();
  void UnlockBackBuffer();
  bool CheckDDResult(plat::DisplayResult result);
  plat::DisplayResult RestoreSurfaces();
  void ReloadBitmaps();

  // Repeats call until CheckDDResult accepts its result (at most
  // kMaxDisplayTries times); returns the last result.
  plat::DisplayResult RetryDD(const std::function<plat::DisplayResult()>& call);
};

extern TBasic Basic;

// Free bitmap helpers. Names are paths without the ".BMP" extension; a
// relative name is taken from the game's data folder.
SurfacePtr LoadBitmapSurface(const std::string& name, int width, int height, bool system_memory);
// Reloading leaves the surface as it was when the bitmap is missing, and
// also when it is damaged, after the damaged file's message.
void ReloadBitmapSurface(const SurfacePtr& surface, const std::string& name);
void ClearSurface(const SurfacePtr& surface);

// Like LoadBitmapSurface, but a missing bitmap raises "File not found : "
// and the file's name, and a damaged one the file's name, ": " and what is
// wrong with it ("Block1.BMP: truncated file").
SurfacePtr LoadRequiredBitmapSurface(const std::string& name, bool system_memory);

// The program: creates the form, shows it, runs the message loop until the
// form closes, destroys it; returns the exit code (non-zero after a failed
// display set-up).
int RunApplication();

}  // namespace ost
