// The battle's text from a cache of drawn strings. The battle draws the same
// lines every frame (names, labels, figures), and the text renderer plots
// them pixel by pixel; here a string is drawn once through the renderer into
// a scratch list of pixels, kept as runs of pixels per row, and later frames
// copy the runs. The pixels are the same as drawing the string directly:
// later writes of the renderer win, and the runs are clipped to the screen as
// each pixel would be.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/draw/render.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "text/hangul.h"
#include "text/win_han.h"

namespace ost {

namespace {

// Everything the renderer's pixels depend on besides the position.
struct TTextKey {
  std::string Text;
  uint32_t Colour = 0;
  uint8_t Outline = 0;
  uint8_t Gradient = 0, GradientR = 0, GradientG = 0, GradientB = 0;
  uint8_t Format = 0;
  uint8_t Wansung = 0;
  const uint8_t* Ascii = nullptr;
  const uint8_t* Hangul = nullptr;
  bool operator==(const TTextKey& o) const {
    return Text == o.Text && Colour == o.Colour && Outline == o.Outline && Gradient == o.Gradient &&
           GradientR == o.GradientR && GradientG == o.GradientG && GradientB == o.GradientB &&
           Format == o.Format && Wansung == o.Wansung && Ascii == o.Ascii && Hangul == o.Hangul;
  }
};

struct TTextKeyHash {
  size_t operator()(const TTextKey& k) const {
    size_t h = std::hash<std::string>()(k.Text);
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(k.Colour);
    mix(size_t(k.Outline) | size_t(k.Gradient) << 8 | size_t(k.Format) << 16 | size_t(k.Wansung) << 24);
    mix(size_t(k.GradientR) | size_t(k.GradientG) << 8 | size_t(k.GradientB) << 16);
    mix(reinterpret_cast<uintptr_t>(k.Ascii));
    mix(reinterpret_cast<uintptr_t>(k.Hangul));
    return h;
  }
};

// A run of pixels of one row, relative to the string's position.
struct TRun {
  int32_t DX, DY;
  uint32_t First, Count;  // into TTextImage::Pixels
};

struct TTextImage {
  std::vector<TRun> Runs;
  std::vector<uint16_t> Pixels;
};

constexpr size_t kMaxCachedStrings = 512;

struct TWrite {
  int32_t X, Y;
  uint16_t Pixel;
};
std::vector<TWrite>* Capturing = nullptr;

// The renderer's pixel, converted as the back buffer's pixel procedure does.
void CapturePixel(int x, int y, uint32_t colour) {
  colour &= 0xFFFFFF;
  uint32_t c;
  if (Basic.PixelFormat == 1)
    c = (colour >> 19) | ((colour >> 6) & 0x3E0) | ((colour << 7) & 0x7C00);
  else
    c = (colour >> 19) | ((colour >> 5) & 0x7E0) | ((colour << 8) & 0xF800);
  Capturing->push_back(TWrite{x, y, uint16_t(c)});
}

TTextImage Render(THangul& h, const std::string& text, uint32_t colour, uint8_t outline) {
  std::vector<TWrite> writes;
  Capturing = &writes;
  h.PutPixel = CapturePixel;
  h.TextOut(0, 0, text, colour, outline);
  h.PutPixel = PutPixel16;
  Capturing = nullptr;
  TTextImage image;
  if (writes.empty()) return image;
  int32_t x0 = writes[0].X, x1 = x0, y0 = writes[0].Y, y1 = y0;
  for (const TWrite& w : writes) {
    x0 = std::min(x0, w.X);
    x1 = std::max(x1, w.X);
    y0 = std::min(y0, w.Y);
    y1 = std::max(y1, w.Y);
  }
  const int32_t w = x1 - x0 + 1, rows = y1 - y0 + 1;
  std::vector<uint16_t> grid(size_t(w) * size_t(rows));
  std::vector<uint8_t> set(grid.size());
  for (const TWrite& p : writes) {  // in order: a later write wins
    const size_t i = size_t(p.Y - y0) * size_t(w) + size_t(p.X - x0);
    grid[i] = p.Pixel;
    set[i] = 1;
  }
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < w;) {
      if (!set[size_t(r) * size_t(w) + size_t(c)]) {
        ++c;
        continue;
      }
      TRun run{x0 + c, y0 + r, uint32_t(image.Pixels.size()), 0};
      for (; c < w && set[size_t(r) * size_t(w) + size_t(c)]; ++c, ++run.Count)
        image.Pixels.push_back(grid[size_t(r) * size_t(w) + size_t(c)]);
      image.Runs.push_back(run);
    }
  return image;
}

// The runs at world (x, y), clipped to the screen as the pixel procedure
// clips each pixel (and, like it, locking the back buffer only for a pixel
// that shows); nothing when the back buffer cannot be drawn into.
void Blit(const TTextImage& image, int32_t x, int32_t y) {
  const int64_t ox = int64_t(x) - ViewX, oy = int64_t(y) - ViewY;
  uint8_t* base = nullptr;
  for (const TRun& run : image.Runs) {
    const int64_t sy = oy + run.DY;
    if (sy < 0 || sy >= ScreenHeight) continue;
    int64_t sx = ox + run.DX, first = run.First, count = run.Count;
    if (sx < 0) {
      first -= sx;
      count += sx;
      sx = 0;
    }
    if (sx + count > ScreenWidth) count = ScreenWidth - sx;
    if (count <= 0) continue;
    if (!base) {
      if (!Basic.BackLocked) Basic.LockBackBuffer();
      if (!Basic.BackLocked || !Basic.LockDesc.Pixels) return;
      if (Basic.BackBuffer &&
          (Basic.BackBuffer->Width() < ScreenWidth || Basic.BackBuffer->Height() < ScreenHeight))
        return;
      if (Basic.LockDesc.Pitch < 2 * ScreenWidth) return;
      base = reinterpret_cast<uint8_t*>(Basic.LockDesc.Pixels);
    }
    uint16_t* row = reinterpret_cast<uint16_t*>(base + sy * Basic.LockDesc.Pitch);
    std::memcpy(row + sx, image.Pixels.data() + first, size_t(count) * sizeof(uint16_t));
  }
}

std::unordered_map<TTextKey, TTextImage, TTextKeyHash>& Cache() {
  static std::unordered_map<TTextKey, TTextImage, TTextKeyHash> cache;
  return cache;
}

}  // namespace

void DrawCachedText(int32_t x, int32_t y, const std::string& text, uint32_t colour, uint8_t outline) {
  THangul* h = Hangul;
  // Only the renderer as the game sets it up draws through the cache.
  if (!h || h->PutPixel != PutPixel16 || h->GradientMode > 1) {
    HanTextOut(x, y, text, colour, outline);
    return;
  }
  TTextKey key;
  key.Text = text;
  key.Colour = colour;
  key.Outline = outline;
  key.Gradient = h->GradientMode;
  if (h->GradientMode == 1) {
    key.GradientR = h->GradientR;
    key.GradientG = h->GradientG;
    key.GradientB = h->GradientB;
  }
  key.Format = Basic.PixelFormat;
  key.Ascii = h->AsciiFont;
  key.Hangul = h->HangulFont;
  key.Wansung = h->WansungInput == 1;
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it == cache.end()) {
    if (cache.size() >= kMaxCachedStrings) cache.clear();
    it = cache.emplace(std::move(key), Render(*h, text, colour, outline)).first;
  }
  Blit(it->second, x, y);
}

}  // namespace ost
