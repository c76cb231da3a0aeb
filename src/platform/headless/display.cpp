// Headless display: the window, set-up steps, tracked surfaces and the
// presented frame kept as pixels (and logged, see LogFrame).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "state.h"

namespace plat {

using headless::detail::S;

namespace {

// FNV-1a 32 over the pixels' bytes, each pixel low byte first.
uint32_t HashPixels(const std::vector<uint16_t>& pixels) {
  uint32_t h = 2166136261u;
  for (uint16_t px : pixels)
    for (uint8_t byte : {uint8_t(px & 0xFF), uint8_t(px >> 8)}) {
      // The byte goes in before the multiplication, and the unsigned product wraps modulo 2^32 as
      // the hash expects. Pixel 0xF800 feeds 0x00, then 0xF8.
      h ^= byte;
      h *= 16777619u;
    }
  return h;
}

// When OST_FRAME_LOG names a file, each presented frame appends
// "<frame number> <virtual ms> <pixel hash>" to it, so that two builds can be
// checked for the same frames at the same times. The file is opened again
// when the variable changes.
void LogFrame(uint64_t number) {
  // These statics live outside State, so the open file and the remembered path last across calls
  // whatever happens to S().
  static std::string open_path;
  static std::FILE* file = nullptr;
  const char* want = std::getenv("OST_FRAME_LOG");
  const std::string path = want ? want : "";
  if (path != open_path) {
    if (file) std::fclose(file);
    file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !file) std::fprintf(stderr, "cannot open the frame log %s\n", path.c_str());
    // The path is remembered even when fopen failed, so the complaint is printed once and no new
    // attempt is made until the variable changes.
    open_path = path;
  }
  if (!file) return;
  // Most frames repeat the one before; comparing is far cheaper than hashing.
  static std::vector<uint16_t> last_frame;
  static uint32_t last_hash = 0;
  // A repeated frame skips only the hashing; its line is still written, with the hash kept from
  // before.
  if (last_frame.empty() || S().frame != last_frame) {
    last_frame = S().frame;
    last_hash = HashPixels(last_frame);
  }
  std::fprintf(file, "%llu %llu %08x\n", static_cast<unsigned long long>(number),
               static_cast<unsigned long long>(S().now), static_cast<unsigned>(last_hash));
  std::fflush(file);  // whole lines even when the run ends abruptly
}

}  // namespace

bool OpenWindow(const DisplayConfig& config) {
  auto& s = S();
  // A refused open returns before anything is stored, so the earlier config and window state
  // remain.
  if (s.fail_open || config.width < 1 || config.height < 1) return false;
  s.config = config;
  s.window_open = true;
  return true;
}

void CloseWindow() { S().window_open = false; }
bool WindowOpen() { return S().window_open; }

void WindowOrigin(int* left, int* top) {
  if (left) *left = S().origin_x;
  if (top) *top = S().origin_y;
}

bool DisplayStepOk(DisplayStep step) {
  // The step is recorded before the verdict, so failing steps show up in DisplaySteps as well.
  S().steps.push_back(step);
  return !S().failing_steps.contains(step);
}

uint16_t PrimaryRedMask() { return S().red_mask ? S().red_mask : RedMask(S().layout); }

std::shared_ptr<Surface> CreateSurface(int width, int height, bool system_memory) {
  auto& s = S();
  if (s.fail_create || width < 1 || height < 1 || width > 16384 || height > 16384) return nullptr;
  auto surface = std::make_shared<Surface>(width, height, s.layout, system_memory);
  // The list holds weak pointers and owns no surface. Dropping the dead ones at each creation
  // keeps it from growing with every surface ever made.
  std::erase_if(s.surfaces, [](const std::weak_ptr<Surface>& w) { return w.expired(); });
  s.surfaces.push_back(surface);
  return surface;
}

PixelLayout ScreenLayout() { return S().layout; }

void WaitVerticalBlank() {
  S().now += S().step;
  ++S().vblanks;
}

// Checks the source, moves the clock, uses up a scripted failure if there is one, then builds the
// picture, stores it and tells the log and the hook. A lost surface or empty rectangle returns
// before the clock moves and uses up no scripted failure.
DisplayResult Present(const Surface& frame, const Rect& src_rect) {
  auto& s = S();
  if (frame.IsLost()) return kSurfaceLost;
  if (src_rect.Empty()) return kInvalidParams;
  s.now += s.step;
  // With a count of 2, the next two presents that pass the checks fail and the third one shows.
  // The failed ones advance the time but leave the stored frame and the present count alone.
  if (s.present_failures > 0) {
    --s.present_failures;
    return s.present_failure;
  }
  int w = s.config.width, h = s.config.height;
  Surface screen(w, h, s.layout);
  Rect whole{0, 0, w, h};
  // Equal sizes are copied pixel for pixel; anything else is stretched over the whole window, such
  // as a 320 x 240 source on 640 x 480.
  if (src_rect.Width() == w && src_rect.Height() == h)
    FastCopy(screen, 0, 0, frame, src_rect, false);
  else
    StretchCopy(screen, whole, frame, src_rect);
  s.frame.resize(size_t(w) * size_t(h));
  // Copying row by row packs the frame without gaps: pixel (x, y) lands at y * w + x, so (5, 2) at
  // width 640 is element 1285.
  for (int y = 0; y < h; ++y) std::copy_n(screen.Row(y), w, s.frame.begin() + size_t(y) * w);
  s.frame_width = w;
  s.frame_height = h;
  // The layout is kept with the pixels so that PresentedBitmap still unpacks them correctly after
  // a later SetScreenLayout.
  s.frame_layout = s.layout;
  // Counted only once the frame is stored, so the hook can already read the frame whose number it
  // gets.
  uint64_t number = ++s.presents;
  LogFrame(number);
  if (s.present_hook) {
    auto hook = s.present_hook;  // the hook may replace itself
    hook(number);
  }
  return kDisplayOk;
}

void LoseAllSurfaces() {
  // The returned list holds shared pointers, so no surface can die during the loop. Presenting a
  // marked one then gives kSurfaceLost.
  for (auto& surface : headless::LiveSurfaces()) surface->MarkLost();
}

void ShowSystemCursor(bool show) { S().cursor_shown = show; }

namespace headless {

void SetScreenLayout(PixelLayout layout) { S().layout = layout; }
void SetReportedRedMask(uint16_t mask) { S().red_mask = mask; }
void FailDisplayStep(DisplayStep step) { S().failing_steps.insert(step); }
const std::vector<DisplayStep>& DisplaySteps() { return S().steps; }
void FailOpenWindow(bool fail) { S().fail_open = fail; }
void FailCreateSurface(bool fail) { S().fail_create = fail; }
void FailPresents(DisplayResult result, int count) {
  // The new result and count replace what was left of an earlier request; a count of 0 cancels it.
  S().present_failure = result;
  S().present_failures = count;
}
void SetWindowOrigin(int left, int top) {
  S().origin_x = left;
  S().origin_y = top;
}

uint64_t PresentCount() { return S().presents; }
void SetPresentHook(std::function<void(uint64_t frame)> hook) { S().present_hook = std::move(hook); }
uint64_t VerticalBlankCount() { return S().vblanks; }

const std::vector<uint16_t>& PresentedFrame() { return S().frame; }
int PresentedWidth() { return S().frame_width; }
int PresentedHeight() { return S().frame_height; }

Bitmap PresentedBitmap() {
  auto& s = S();
  Bitmap bmp;
  bmp.width = s.frame_width;
  bmp.height = s.frame_height;
  bmp.rgb.reserve(s.frame.size());
  for (uint16_t px : s.frame) bmp.rgb.push_back(UnpackPixel(px, s.frame_layout));
  return bmp;
}

bool SaveFrame(const std::string& path) {
  if (S().frame.empty()) return false;
  std::vector<uint8_t> bytes = EncodeBmp24(PresentedBitmap());
  File f;
  if (bytes.empty() || !f.Open(path, File::Mode::Write)) return false;
  try {
    f.Write(bytes.data(), bytes.size());
  } catch (const InOutError&) {
    return false;
  }
  return f.Close();
}

// The caller shares ownership, so holding on to the result keeps these surfaces alive and listed.
std::vector<std::shared_ptr<Surface>> LiveSurfaces() {
  std::vector<std::shared_ptr<Surface>> out;
  for (auto& w : S().surfaces)
    if (auto surface = w.lock()) out.push_back(surface);
  return out;
}

}  // namespace headless
}  // namespace plat
