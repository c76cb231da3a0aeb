// The window and the screen: the backend-owned presenter of 16-bit frames.
#pragma once
#include <memory>
#include <string>

#include "platform/surface.h"

namespace plat {

// The steps of the display set-up, so that a backend (or a test) can fail one.
enum class DisplayStep {
  CreateDevice,      // the display object
  QueryInterface,    // its second interface
  ExclusiveMode,     // exclusive full screen for the window
  DisplayMode,       // width x height x 16 bit
  PrimaryFlipChain,  // full screen primary with one back buffer
  AttachedBackBuffer,
  NormalMode,        // windowed cooperative level
  PrimarySingle,     // windowed primary
  OffscreenBack,     // windowed back buffer
  CreateClipper,
  BindClipper,
  AttachClipper,
  ColorKey,          // source colour key on a picture or tile sheet
  ReadPixelFormat,
};

struct DisplayConfig {
  bool full_screen = true;
  int width = 640;
  int height = 480;
  std::string title = "Ostrevane";
};

// Window: created once; full screen is a desktop-fullscreen window with a
// logical size of width x height (letterboxed, nearest-neighbour); windowed
// is a fixed client of width x height.
bool OpenWindow(const DisplayConfig& config);
void CloseWindow();
bool WindowOpen();
// Window position on the desktop (for the windowed offsets of the mouse).
void WindowOrigin(int* left, int* top);

// Runs one step of the display set-up on the backend; false when it fails.
bool DisplayStepOk(DisplayStep step);

// Layout of the screen's pixels (RGB565 unless the backend says otherwise)
// and the red mask read from the primary surface.
uint16_t PrimaryRedMask();

// Make a surface; every surface the game uses comes from here so that the
// headless backend can see and lose them.
std::shared_ptr<Surface> CreateSurface(int width, int height, bool system_memory);
PixelLayout ScreenLayout();

// Wait for the vertical blank (headless: advances the virtual clock).
void WaitVerticalBlank();

// Present src_rect of frame, scaled to fill the logical screen (a rect the
// size of the screen is a plain copy). Fails with kSurfaceLost when the frame
// surface is lost and with kInvalidParams for an empty rect.
DisplayResult Present(const Surface& frame, const Rect& src_rect);

// Mark every surface made by CreateSurface as lost (e.g. after a mode switch
// the SDL backend never has one; the headless backend does it on demand).
void LoseAllSurfaces();

void ShowSystemCursor(bool show);

}  // namespace plat
