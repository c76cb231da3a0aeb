// The window, its renderer and the streaming texture that every present
// uploads the 16-bit frame into.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/display.h"
#include "sdl_internal.h"

namespace plat {
namespace sdl {
namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
int g_tex_w = 0, g_tex_h = 0;
PixelLayout g_tex_layout = PixelLayout::Rgb565;
bool g_vsync = false;
bool g_full_screen = false;
int g_logical_w = 640, g_logical_h = 480;
uint64_t g_last_present_ms = 0;
SDL_Rect g_last_src{0, 0, 0, 0};  // what the texture last showed
std::vector<std::weak_ptr<Surface>> g_surfaces;

// Frame pacing when the renderer cannot wait for the vertical blank.
constexpr uint64_t kFrameMs = 16;

bool EnsureTexture(int w, int h, PixelLayout layout) {
  if (g_texture != nullptr && g_tex_w == w && g_tex_h == h && g_tex_layout == layout) return true;
  if (g_texture != nullptr) SDL_DestroyTexture(g_texture);
  const Uint32 format =
      layout == PixelLayout::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
  g_texture = SDL_CreateTexture(g_renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (g_texture == nullptr) {
    std::fprintf(stderr, "SDL texture: %s\n", SDL_GetError());
    g_tex_w = g_tex_h = 0;
    return false;
  }
  g_tex_w = w;
  g_tex_h = h;
  g_tex_layout = layout;
  return true;
}

void DestroyAll() {
  if (g_texture != nullptr) SDL_DestroyTexture(g_texture);
  if (g_renderer != nullptr) SDL_DestroyRenderer(g_renderer);
  g_last_src = SDL_Rect{0, 0, 0, 0};
  if (g_window != nullptr) SDL_DestroyWindow(g_window);
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
  g_tex_w = g_tex_h = 0;
}

}  // namespace

// A window uncovered while no frames run (inactive, or the loop busy
// elsewhere) shows the last frame again.
void RedrawLastFrame() {
  if (g_renderer == nullptr || g_texture == nullptr || g_last_src.w <= 0) return;
  SDL_RenderClear(g_renderer);
  SDL_RenderCopy(g_renderer, g_texture, &g_last_src, nullptr);
  SDL_RenderPresent(g_renderer);
}

SDL_Window* Window() { return g_window; }
SDL_Renderer* Renderer() { return g_renderer; }
int LogicalWidth() { return g_logical_w; }
int LogicalHeight() { return g_logical_h; }

void WindowToLogical(int wx, int wy, int* lx, int* ly) {
  if (g_renderer == nullptr) {
    *lx = wx;
    *ly = wy;
    return;
  }
  float fx = 0, fy = 0;
  SDL_RenderWindowToLogical(g_renderer, wx, wy, &fx, &fy);
  *lx = static_cast<int>(std::floor(fx));
  *ly = static_cast<int>(std::floor(fy));
}

void LogicalToWindow(int lx, int ly, int* wx, int* wy, bool edge) {
  if (g_renderer == nullptr) {
    *wx = lx;
    *wy = ly;
    return;
  }
  // The middle of the logical pixel, so that the way back lands on it again;
  // or its top left corner, for the edges of a rectangle.
  const float half = edge ? 0.0f : 0.5f;
  int x = 0, y = 0;
  SDL_RenderLogicalToWindow(g_renderer, lx + half, ly + half, &x, &y);
  *wx = x;
  *wy = y;
}

}  // namespace sdl

using namespace sdl;

bool OpenWindow(const DisplayConfig& config) {
  if (g_window != nullptr) return true;
  if (!EnsureEvents()) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Ostrevane: no window can be opened: SDL video: %s\n", SDL_GetError());
    return false;
  }
  // Without a display SDL falls back to its invisible "offscreen" driver: a
  // game nobody can see or close. Only a driver asked for by name may be one
  // without a screen (the tests ask for "dummy").
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((asked == nullptr || *asked == '\0') && driver != nullptr &&
      (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0)) {
    std::fprintf(stderr, "Ostrevane: no window can be opened: no display (is DISPLAY or WAYLAND_DISPLAY set?)\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
  g_full_screen = config.full_screen;
  g_logical_w = config.width;
  g_logical_h = config.height;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int w = config.width, h = config.height;
  Uint32 flags = 0;
  if (config.full_screen) {
    // Made as large as the desktop from the start: without a window manager
    // the full-screen request alone leaves a small window that SDL renders
    // into as if it were the whole screen.
    flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
      x = bounds.x;
      y = bounds.y;
      w = bounds.w;
      h = bounds.h;
    }
  }
  g_window = SDL_CreateWindow(config.title.c_str(), x, y, w, h, flags);
  if (g_window == nullptr) {
    std::fprintf(stderr, "Ostrevane: no window can be opened: SDL window: %s\n", SDL_GetError());
    return false;
  }
  g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (g_renderer == nullptr) g_renderer = SDL_CreateRenderer(g_window, -1, 0);
  if (g_renderer == nullptr) {
    std::fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
    return true;  // the window exists; the device step reports the failure
  }
  SDL_RendererInfo info{};
  g_vsync = SDL_GetRendererInfo(g_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_RenderSetLogicalSize(g_renderer, config.width, config.height);
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  EnsureTexture(config.width, config.height, ScreenLayout());
  // Keys come as key events; no text input method should pop up.
  SDL_StopTextInput();
  ResetInputForWindow();
  SDL_RenderClear(g_renderer);
  SDL_RenderPresent(g_renderer);
  return true;
}

void CloseWindow() {
  if (g_window == nullptr) return;
  DestroyAll();
  ClearDeferred();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowOpen() { return g_window != nullptr; }

void WindowOrigin(int* left, int* top) {
  int x = 0, y = 0;
  if (g_window != nullptr && !g_full_screen) SDL_GetWindowPosition(g_window, &x, &y);
  if (left != nullptr) *left = x;
  if (top != nullptr) *top = y;
}

// The shell's display set-up steps all come down to the window, the
// renderer and the texture; the rest cannot fail here.
bool DisplayStepOk(DisplayStep step) {
  switch (step) {
    case DisplayStep::CreateDevice:
    case DisplayStep::QueryInterface:
      return g_renderer != nullptr;
    case DisplayStep::ExclusiveMode:
    case DisplayStep::DisplayMode:
    case DisplayStep::NormalMode:
      return g_window != nullptr;
    case DisplayStep::PrimaryFlipChain:
    case DisplayStep::AttachedBackBuffer:
    case DisplayStep::PrimarySingle:
    case DisplayStep::OffscreenBack:
      return g_texture != nullptr;
    case DisplayStep::CreateClipper:
    case DisplayStep::BindClipper:
    case DisplayStep::AttachClipper:
    case DisplayStep::ReadPixelFormat:
      return g_window != nullptr;
    case DisplayStep::ColorKey:
      return true;
  }
  return false;
}

PixelLayout ScreenLayout() { return PixelLayout::Rgb565; }
uint16_t PrimaryRedMask() { return RedMask(ScreenLayout()); }

std::shared_ptr<Surface> CreateSurface(int width, int height, bool system_memory) {
  auto surface = std::make_shared<Surface>(width, height, ScreenLayout(), system_memory);
  std::erase_if(g_surfaces, [](const std::weak_ptr<Surface>& w) { return w.expired(); });
  g_surfaces.push_back(surface);
  return surface;
}

// Presents are synchronised with the display by the renderer (vsync), so
// there is nothing left to wait for here.
void WaitVerticalBlank() {}

DisplayResult Present(const Surface& frame, const Rect& src_rect) {
  if (frame.IsLost()) return kSurfaceLost;
  if (g_renderer == nullptr) return kDisplayGenericError;
  Rect r = src_rect;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, frame.Width());
  r.bottom = std::min(r.bottom, frame.Height());
  if (r.Empty()) return kInvalidParams;
  if (!EnsureTexture(frame.Width(), frame.Height(), frame.Layout())) return kDisplayGenericError;
  const SDL_Rect src{r.left, r.top, r.Width(), r.Height()};
  // Only the presented part needs to travel.
  const auto* first = reinterpret_cast<const uint8_t*>(frame.Row(r.top)) + size_t(r.left) * 2;
  if (SDL_UpdateTexture(g_texture, &src, first, frame.Pitch()) != 0) return kDisplayGenericError;
  SDL_RenderClear(g_renderer);
  if (SDL_RenderCopy(g_renderer, g_texture, &src, nullptr) != 0) return kDisplayGenericError;
  if (!g_vsync) {
    const uint64_t now = SDL_GetTicks64();
    if (now < g_last_present_ms + kFrameMs) SDL_Delay(static_cast<Uint32>(g_last_present_ms + kFrameMs - now));
  }
  SDL_RenderPresent(g_renderer);
  g_last_present_ms = SDL_GetTicks64();
  g_last_src = src;
  return kDisplayOk;
}

void LoseAllSurfaces() {
  for (auto& w : g_surfaces) {
    if (auto s = w.lock()) s->MarkLost();
  }
}

void ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace plat
