// The window and the way frames reach it: SDL's renderer with a streaming
// texture, or the window's own surface, into which the 16-bit frame is scaled
// here; either way only what a frame changes is sent.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/sdl_backend.h"
#include "sdl_internal.h"

#include <SDL2/SDL_syswm.h>

namespace plat {
namespace sdl {
namespace {

// How the frames reach the window, chosen when it opens: SDL's renderer (a
// graphics card's OpenGL, or the driver the player asked for by
// SDL_RENDER_DRIVER), or the window's own surface, which the frame is scaled
// into here, only where it changed. A software OpenGL rasterizer costs ten to
// twenty times the window surface for every frame, a thread per core and a
// hundred megabytes: without a graphics card the window surface is cheapest.
enum class TPath { Closed, Renderer, WindowSurface };

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
TPath g_path = TPath::Closed;
std::string g_path_name;
int g_tex_w = 0, g_tex_h = 0;
Uint32 g_tex_format = 0;
bool g_full_screen = false;
int g_logical_w = 640, g_logical_h = 480;
uint64_t g_last_present_ms = 0;
uint64_t g_shown_frames = 0;
std::vector<std::weak_ptr<Surface>> g_surfaces;

// Frames follow each other at most this often: a renderer that says it
// waits for the vertical blank may not (a virtual display has none).
constexpr uint64_t kFrameMs = 16;
// Rows compared and sent together: a frame's changes go to the window as
// one rectangle per run of changed bands.
constexpr int kBandRows = 16;

// The frame the window shows, to tell what a new one changes.
struct TShownFrame {
  std::vector<uint16_t> pixels;  // w x h, rows packed
  int w = 0, h = 0;
  PixelLayout layout = PixelLayout::Rgb565;
  SDL_Rect src{0, 0, 0, 0};  // the part scaled over the screen
  bool valid = false;
};
TShownFrame g_shown;

// 16-bit pixel to the pixel of an SDL format, for every 16-bit value.
struct TPixelTable {
  std::vector<uint32_t> value;
  Uint32 format = 0;
  PixelLayout layout = PixelLayout::Rgb565;
};
TPixelTable g_table;

const std::vector<uint32_t>& PixelTable(Uint32 format, PixelLayout layout) {
  if (g_table.value.empty() || g_table.format != format || g_table.layout != layout) {
    SDL_PixelFormat* f = SDL_AllocFormat(format);
    g_table.value.assign(65536, 0);
    if (f != nullptr) {
      for (uint32_t p = 0; p < 65536; ++p) {
        const uint32_t rgb = UnpackPixel(uint16_t(p), layout);
        g_table.value[p] = SDL_MapRGB(f, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
      }
      SDL_FreeFormat(f);
    }
    g_table.format = format;
    g_table.layout = layout;
  }
  return g_table.value;
}

// The window surface and the nearest-neighbour map of the logical screen
// onto its letterboxed view, made again when the window's surface changes.
struct TScaler {
  SDL_Surface* surface = nullptr;
  int surface_w = 0, surface_h = 0;
  SDL_Rect view{0, 0, 0, 0};
  SDL_Rect src{0, 0, 0, 0};
  std::vector<int> col_src;    // per view column: the source column (from src.x)
  std::vector<int> col_start;  // per source column, and one past: its first view column
  std::vector<int> row_start;  // per source row, and one past: its first view row
};
TScaler g_scaler;

// The letterboxed view of the logical screen in a window of w x h, as SDL's
// renderer places a logical size: the whole width or height, centred.
SDL_Rect LetterboxView(int w, int h) {
  const double want = double(g_logical_w) / g_logical_h, real = double(w) / std::max(h, 1);
  SDL_Rect v{0, 0, w, h};
  if (std::fabs(want - real) < 0.0001) return v;
  if (want > real) {
    v.h = int(std::floor(g_logical_h * (double(w) / g_logical_w)));
    v.y = (h - v.h) / 2;
  } else {
    v.w = int(std::floor(g_logical_w * (double(h) / g_logical_h)));
    v.x = (w - v.w) / 2;
  }
  return v;
}

void MapSource(const SDL_Rect& src) {
  TScaler& s = g_scaler;
  s.src = src;
  s.col_src.resize(size_t(std::max(s.view.w, 0)));
  for (int dx = 0; dx < s.view.w; ++dx) s.col_src[size_t(dx)] = int(int64_t(dx) * src.w / s.view.w);
  auto starts = [](std::vector<int>& start, int n, int view) {
    start.resize(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) start[size_t(i)] = int((int64_t(i) * view + n - 1) / n);
  };
  starts(s.col_start, src.w, s.view.w);
  starts(s.row_start, src.h, s.view.h);
}

// The window's surface as it is now; true when it is new (the whole frame
// must be drawn again, the bars cleared).
bool TakeWindowSurface(SDL_Surface** out) {
  SDL_Surface* surface = SDL_GetWindowSurface(g_window);
  *out = surface;
  if (surface == nullptr) return false;
  TScaler& s = g_scaler;
  if (surface == s.surface && surface->w == s.surface_w && surface->h == s.surface_h) return false;
  s.surface = surface;
  s.surface_w = surface->w;
  s.surface_h = surface->h;
  s.view = LetterboxView(surface->w, surface->h);
  s.src = SDL_Rect{0, 0, 0, 0};
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  return true;
}

// Source rows [y0, y1) and columns [x0, x1) of the frame (relative to the
// scaled part) into the window surface; the window rectangle they cover.
SDL_Rect ScaleInto(SDL_Surface* surface, const Surface& frame, int x0, int y0, int x1, int y1) {
  const TScaler& s = g_scaler;
  const std::vector<uint32_t>& table = PixelTable(surface->format->format, frame.Layout());
  const int dx0 = s.col_start[size_t(x0)], dx1 = s.col_start[size_t(x1)];
  const int bytes = surface->format->BytesPerPixel;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = y0; y < y1; ++y) {
    const int dy0 = s.row_start[size_t(y)], dy1 = s.row_start[size_t(y) + 1];
    if (dy0 >= dy1) continue;
    const uint16_t* row = frame.Row(s.src.y + y) + s.src.x;
    uint8_t* first = base + size_t(s.view.y + dy0) * surface->pitch + size_t(s.view.x + dx0) * bytes;
    if (bytes == 4) {
      auto* d = reinterpret_cast<uint32_t*>(first);
      for (int dx = dx0; dx < dx1; ++dx) *d++ = table[row[s.col_src[size_t(dx)]]];
    } else {
      auto* d = reinterpret_cast<uint16_t*>(first);
      for (int dx = dx0; dx < dx1; ++dx) *d++ = uint16_t(table[row[s.col_src[size_t(dx)]]]);
    }
    for (int dy = dy0 + 1; dy < dy1; ++dy)
      std::memcpy(first + size_t(dy - dy0) * surface->pitch, first, size_t(dx1 - dx0) * bytes);
  }
  return SDL_Rect{s.view.x + dx0, s.view.y + s.row_start[size_t(y0)], dx1 - dx0,
                  s.row_start[size_t(y1)] - s.row_start[size_t(y0)]};
}

// With OST_FRAME_TRACE set every present writes a line to standard error for
// the window benchmark (scripts/window_bench.sh): "ost-frame <wall ms> <shown>",
// and once "ost-picture <wall ms>" for the first frame that is not black.
struct TFrameTrace {
  bool on = std::getenv("OST_FRAME_TRACE") != nullptr;
  bool picture_seen = false;
};
TFrameTrace g_trace;

void TraceFrame(const Surface& frame, bool shown) {
  if (!g_trace.on) return;
  const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  for (int y = 0; y < frame.Height() && shown && !g_trace.picture_seen; ++y) {
    const uint16_t* row = frame.Row(y);
    if (std::any_of(row, row + frame.Width(), [](uint16_t p) { return p != 0; })) {
      g_trace.picture_seen = true;
      std::fprintf(stderr, "ost-picture %lld\n", now);
    }
  }
  std::fprintf(stderr, "ost-frame %lld %d\n", now, shown ? 1 : 0);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// What the frame changes against the one shown, as rectangles of the frame
// (one per run of changed bands); the whole part to scale when there is no
// shown frame to compare with or the part is another. The frame becomes the
// one shown.
std::vector<SDL_Rect> TakeChanges(const Surface& frame, const SDL_Rect& src) {
  TShownFrame& f = g_shown;
  const int w = frame.Width(), h = frame.Height();
  std::vector<SDL_Rect> changes;
  const bool comparable = f.valid && f.w == w && f.h == h && f.layout == frame.Layout() && SameRect(f.src, src);
  if (!comparable) {
    f.pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) std::memcpy(&f.pixels[size_t(y) * w], frame.Row(y), size_t(w) * 2);
    f.w = w;
    f.h = h;
    f.layout = frame.Layout();
    f.src = src;
    f.valid = true;
    changes.push_back(src);
    return changes;
  }
  for (int band = 0; band < h; band += kBandRows) {
    int left = w, right = 0;
    const int end = std::min(band + kBandRows, h);
    for (int y = band; y < end; ++y) {
      const uint16_t* now = frame.Row(y);
      uint16_t* was = &f.pixels[size_t(y) * w];
      if (std::memcmp(now, was, size_t(w) * 2) == 0) continue;
      int a = 0, b = w;
      while (now[a] == was[a]) ++a;
      while (now[b - 1] == was[b - 1]) --b;
      left = std::min(left, a);
      right = std::max(right, b);
      std::memcpy(was + a, now + a, size_t(b - a) * 2);
    }
    if (left >= right) continue;
    // Only the part scaled over the screen counts.
    const int x0 = std::max(left, src.x), x1 = std::min(right, src.x + src.w);
    const int y0 = std::max(band, src.y), y1 = std::min(end, src.y + src.h);
    if (x0 >= x1 || y0 >= y1) continue;
    if (!changes.empty()) {
      SDL_Rect& last = changes.back();
      if (last.y + last.h == y0) {  // the band above changed too: one rectangle
        const int l = std::min(last.x, x0), r = std::max(last.x + last.w, x1);
        last.x = l;
        last.w = r - l;
        last.h = y1 - last.y;
        continue;
      }
    }
    changes.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
  }
  // A zoomed part is scaled whole: its columns do not fall on the bands' edges.
  const bool zoomed = src.w != g_logical_w || src.h != g_logical_h;
  if (zoomed && !changes.empty()) changes.assign(1, src);
  return changes;
}

bool EnsureTexture(int w, int h, Uint32 format) {
  if (g_texture != nullptr && g_tex_w == w && g_tex_h == h && g_tex_format == format) return true;
  if (g_texture != nullptr) SDL_DestroyTexture(g_texture);
  g_texture = SDL_CreateTexture(g_renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  g_shown.valid = false;
  if (g_texture == nullptr) {
    std::fprintf(stderr, "SDL texture: %s\n", SDL_GetError());
    g_tex_w = g_tex_h = 0;
    return false;
  }
  g_tex_w = w;
  g_tex_h = h;
  g_tex_format = format;
  return true;
}

// The texture's format for frames of a layout: the frame's own where the
// renderer takes it as it is, the window's 32 bits for SDL's software
// renderer, whose scaling copy from 16 bits is ten times slower.
Uint32 TextureFormat(PixelLayout layout) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(g_renderer, &info) == 0 && SDL_strcmp(info.name, "software") == 0)
    return SDL_PIXELFORMAT_RGB888;
  return layout == PixelLayout::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
}

// The changed rectangles of the frame into the texture.
bool UploadChanges(const Surface& frame, const std::vector<SDL_Rect>& changes) {
  std::vector<uint32_t> wide;
  for (const SDL_Rect& r : changes) {
    const auto* first = frame.Row(r.y) + r.x;
    if (g_tex_format == SDL_PIXELFORMAT_RGB888) {
      const std::vector<uint32_t>& table = PixelTable(g_tex_format, frame.Layout());
      wide.resize(size_t(r.w) * size_t(r.h));
      for (int y = 0; y < r.h; ++y) {
        const uint16_t* row = frame.Row(r.y + y) + r.x;
        for (int x = 0; x < r.w; ++x) wide[size_t(y) * r.w + x] = table[row[x]];
      }
      if (SDL_UpdateTexture(g_texture, &r, wide.data(), r.w * 4) != 0) return false;
    } else if (SDL_UpdateTexture(g_texture, &r, first, frame.Pitch()) != 0) {
      return false;
    }
  }
  return true;
}

// Whether the X server renders OpenGL on a graphics card for its clients
// (direct rendering, or the maker's own GLX); without, Mesa's software
// rasterizer would draw every frame. Asked through the X library that SDL
// has loaded, so that nothing of X is linked here.
bool XServerRendersDirect() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(g_window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) return true;
  using TQueryExtension = int (*)(void*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<TQueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool direct = query == nullptr;
  for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query != nullptr && query(info.info.x11.display, name, &opcode, &event, &error)) direct = true;
  }
  SDL_UnloadObject(x11);
  return direct;
}

// The OpenGL renderer's name when the renderer draws through OpenGL.
std::string OpenGlRendererName() {
  if (SDL_GL_GetCurrentContext() == nullptr) return "";
  using TGetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool SoftwareRasterizer(const std::string& gl_renderer) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
    if (gl_renderer.find(soft) != std::string::npos) return true;
  return false;
}

// The renderer, when it is the cheaper way: asked for by name, or drawing on
// a graphics card. False leaves the window surface.
bool OpenRenderer() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool by_name = asked != nullptr && *asked != '\0';
  const char* video = SDL_GetCurrentVideoDriver();
  if (!by_name) {
    if (video != nullptr && (SDL_strcasecmp(video, "dummy") == 0 || SDL_strcasecmp(video, "offscreen") == 0))
      return false;
    if (!XServerRendersDirect()) return false;
  }
  g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (g_renderer == nullptr) g_renderer = SDL_CreateRenderer(g_window, -1, 0);
  if (g_renderer == nullptr) {
    std::fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(g_renderer, &info);
  const std::string gl = OpenGlRendererName();
  if (!by_name && (SoftwareRasterizer(gl) || (info.flags & SDL_RENDERER_SOFTWARE))) {
    SDL_DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    return false;
  }
  g_path_name = std::string("renderer ") + (info.name != nullptr ? info.name : "?");
  SDL_RenderSetLogicalSize(g_renderer, g_logical_w, g_logical_h);
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  return true;
}

void DestroyWindowAndPath() {
  if (g_texture != nullptr) SDL_DestroyTexture(g_texture);
  if (g_renderer != nullptr) SDL_DestroyRenderer(g_renderer);
  if (g_window != nullptr) SDL_DestroyWindow(g_window);
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
  g_tex_w = g_tex_h = 0;
  g_path = TPath::Closed;
  g_path_name.clear();
  g_shown = TShownFrame{};
  g_scaler = TScaler{};
}

// Shows the frame's changes; false when SDL fails. A new window surface
// (fresh) gets the whole frame and its bars.
bool ShowChanges(const Surface& frame, const SDL_Rect& src, const std::vector<SDL_Rect>& changes, bool fresh) {
  if (g_path == TPath::Renderer) {
    if (!EnsureTexture(frame.Width(), frame.Height(), TextureFormat(frame.Layout()))) return false;
    if (!UploadChanges(frame, changes)) return false;
    SDL_RenderClear(g_renderer);
    if (SDL_RenderCopy(g_renderer, g_texture, &src, nullptr) != 0) return false;
    SDL_RenderPresent(g_renderer);
    return true;
  }
  SDL_Surface* surface = g_scaler.surface;
  if (!SameRect(g_scaler.src, src)) MapSource(src);
  std::vector<SDL_Rect> rects;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (const SDL_Rect& r : changes) {
    const SDL_Rect shown = ScaleInto(surface, frame, r.x - src.x, r.y - src.y, r.x - src.x + r.w, r.y - src.y + r.h);
    if (shown.w > 0 && shown.h > 0) rects.push_back(shown);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (fresh) return SDL_UpdateWindowSurface(g_window) == 0;
  if (rects.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(g_window, rects.data(), int(rects.size())) == 0;
}

}  // namespace

// A window uncovered while no frames run (inactive, or the loop busy
// elsewhere) shows the last frame again.
void RedrawLastFrame() {
  if (g_path == TPath::Renderer) {
    if (g_texture == nullptr || !g_shown.valid) return;
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_texture, &g_shown.src, nullptr);
    SDL_RenderPresent(g_renderer);
  } else if (g_path == TPath::WindowSurface) {
    SDL_Surface* surface = nullptr;
    if (!TakeWindowSurface(&surface) || !g_shown.valid) {
      if (surface != nullptr) SDL_UpdateWindowSurface(g_window);
      return;
    }
    // A new surface (the window's size changed): the frame shown, drawn anew.
    Surface frame(g_shown.w, g_shown.h, g_shown.layout);
    for (int y = 0; y < g_shown.h; ++y)
      std::memcpy(frame.Row(y), &g_shown.pixels[size_t(y) * g_shown.w], size_t(g_shown.w) * 2);
    MapSource(g_shown.src);
    ScaleInto(surface, frame, 0, 0, g_shown.src.w, g_shown.src.h);
    SDL_UpdateWindowSurface(g_window);
  }
}

SDL_Window* Window() { return g_window; }
SDL_Renderer* Renderer() { return g_renderer; }
int LogicalWidth() { return g_logical_w; }
int LogicalHeight() { return g_logical_h; }

// The renderer's own view, or the window surface's letterbox.
SDL_Rect CurrentView() {
  int w = g_logical_w, h = g_logical_h;
  if (g_window != nullptr) SDL_GetWindowSize(g_window, &w, &h);
  return LetterboxView(w, h);
}

void WindowToLogical(int wx, int wy, int* lx, int* ly) {
  if (g_renderer != nullptr) {
    float fx = 0, fy = 0;
    SDL_RenderWindowToLogical(g_renderer, wx, wy, &fx, &fy);
    *lx = static_cast<int>(std::floor(fx));
    *ly = static_cast<int>(std::floor(fy));
    return;
  }
  const SDL_Rect v = CurrentView();
  *lx = int(std::floor(double(wx - v.x) * g_logical_w / std::max(v.w, 1)));
  *ly = int(std::floor(double(wy - v.y) * g_logical_h / std::max(v.h, 1)));
}

void LogicalToWindow(int lx, int ly, int* wx, int* wy, bool edge) {
  // The middle of the logical pixel, so that the way back lands on it again;
  // or its top left corner, for the edges of a rectangle.
  const float half = edge ? 0.0f : 0.5f;
  if (g_renderer != nullptr) {
    int x = 0, y = 0;
    SDL_RenderLogicalToWindow(g_renderer, lx + half, ly + half, &x, &y);
    *wx = x;
    *wy = y;
    return;
  }
  const SDL_Rect v = CurrentView();
  *wx = v.x + int(std::floor((lx + half) * v.w / g_logical_w));
  *wy = v.y + int(std::floor((ly + half) * v.h / g_logical_h));
}

bool EventsInLogicalPixels() { return g_renderer != nullptr; }

std::string PresentPath() { return g_path_name; }
uint64_t ShownFrames() { return g_shown_frames; }

uint32_t WindowPixel(int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  if (g_path == TPath::Renderer) {
    Uint32 px = 0;
    const SDL_Rect at{x, y, 1, 1};
    if (SDL_RenderReadPixels(g_renderer, &at, SDL_PIXELFORMAT_RGB888, &px, 4) != 0) return 0;
    return px & 0xFFFFFF;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(g_window);
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
  const auto* p = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch +
                  size_t(x) * surface->format->BytesPerPixel;
  Uint32 value = 0;
  if (surface->format->BytesPerPixel == 4)
    std::memcpy(&value, p, 4);
  else if (surface->format->BytesPerPixel == 2)
    value = *reinterpret_cast<const uint16_t*>(p);
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

void ResizeWindowForTest(int w, int h) {
  if (g_window == nullptr) return;
  SDL_SetWindowSize(g_window, w, h);
  SDL_PumpEvents();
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
  // The window's surface in the window system's own memory, not a texture
  // of SDL's default renderer (OpenGL, in software where there is no card).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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
  if (OpenRenderer()) {
    g_path = TPath::Renderer;
    EnsureTexture(config.width, config.height, TextureFormat(ScreenLayout()));
    SDL_RenderClear(g_renderer);
    SDL_RenderPresent(g_renderer);
  } else {
    SDL_Surface* surface = nullptr;
    TakeWindowSurface(&surface);
    const int bytes = surface != nullptr ? surface->format->BytesPerPixel : 0;
    if (bytes == 4 || bytes == 2) {
      g_path = TPath::WindowSurface;
      g_path_name = "window surface";
      SDL_UpdateWindowSurface(g_window);
    } else {
      std::fprintf(stderr, "SDL window surface: %s\n", surface != nullptr ? "unusual pixel size" : SDL_GetError());
    }
  }
  // Keys come as key events; no text input method should pop up.
  SDL_StopTextInput();
  ResetInputForWindow();
  return true;
}

void CloseWindow() {
  if (g_window == nullptr) return;
  DestroyWindowAndPath();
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

// The shell's display set-up steps all come down to the window and the way
// its frames reach it (the renderer and its texture, or the window surface);
// the rest cannot fail here.
bool DisplayStepOk(DisplayStep step) {
  switch (step) {
    case DisplayStep::CreateDevice:
    case DisplayStep::QueryInterface:
      return g_path != TPath::Closed;
    case DisplayStep::ExclusiveMode:
    case DisplayStep::DisplayMode:
    case DisplayStep::NormalMode:
      return g_window != nullptr;
    case DisplayStep::PrimaryFlipChain:
    case DisplayStep::AttachedBackBuffer:
    case DisplayStep::PrimarySingle:
    case DisplayStep::OffscreenBack:
      return g_path == TPath::WindowSurface || g_texture != nullptr;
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

// Presents wait for their frame's time themselves (Present).
void WaitVerticalBlank() {}

DisplayResult Present(const Surface& frame, const Rect& src_rect) {
  if (frame.IsLost()) return kSurfaceLost;
  if (g_path == TPath::Closed) return kDisplayGenericError;
  Rect r = src_rect;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, frame.Width());
  r.bottom = std::min(r.bottom, frame.Height());
  if (r.Empty()) return kInvalidParams;
  const SDL_Rect src{r.left, r.top, r.Width(), r.Height()};
  // The window's surface is new after the window changed its shape: the
  // frame goes there whole.
  bool fresh = false;
  if (g_path == TPath::WindowSurface) {
    SDL_Surface* surface = nullptr;
    fresh = TakeWindowSurface(&surface);
    if (surface == nullptr) return kDisplayGenericError;
    if (fresh) g_shown.valid = false;
  }
  // A frame that shows nothing new is not sent again; one that does sends
  // only what changed. Either waits for its frame's time, so that a loop
  // that presents the same picture sleeps between its frames.
  const std::vector<SDL_Rect> changes = TakeChanges(frame, src);
  const uint64_t now = SDL_GetTicks64();
  if (now < g_last_present_ms + kFrameMs) SDL_Delay(static_cast<Uint32>(g_last_present_ms + kFrameMs - now));
  g_last_present_ms = SDL_GetTicks64();
  const bool shown = !changes.empty();
  if (shown) {
    if (!ShowChanges(frame, src, changes, fresh)) {
      g_shown.valid = false;  // sent whole the next time
      return kDisplayGenericError;
    }
    ++g_shown_frames;
  }
  TraceFrame(frame, shown);
  return kDisplayOk;
}

void LoseAllSurfaces() {
  for (auto& w : g_surfaces) {
    if (auto s = w.lock()) s->MarkLost();
  }
}

void ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace plat
