// Whether the texts of a frame can be read where they stand. While a
// TextRecorder lives, every text the renderer draws is recorded: which
// pixels of the back buffer its glyphs wrote (the renderer's own pixels, as
// the back buffer took them; the black outline is not counted as the text).
// Readable() then measures each text against the finished frame: a glyph
// pixel counts when its contrast (WCAG relative luminance) with every pixel
// within 2 of it that is not a glyph pixel of the same text is at least
// 4.5 : 1, and a glyph pixel that the frame no longer shows in the text's
// colour was drawn over. A text is readable when at least 90 % of its glyph
// pixels count and none is drawn over; a text of which no glyph pixel shows
// (wholly under a box drawn over the frame) is not on the screen.
#pragma once
#include <algorithm>
#include <cmath>
#include <iconv.h>
#include <cstdint>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "text/hangul.h"

namespace ost::test {

// Code page 949 as UTF-8, for the messages ('?' where it cannot be read).
inline std::string ReadableBytes(const std::string& cp949) {
  iconv_t cd = iconv_open("UTF-8", "CP949");
  if (cd == iconv_t(-1)) return cp949;
  std::string in = cp949, out(cp949.size() * 3 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  while (left > 0 && iconv(cd, &src, &left, &dst, &room) == size_t(-1)) {
    ++src, --left;
    if (room > 0) *dst++ = '?', --room;
  }
  iconv_close(cd);
  out.resize(out.size() - room);
  return out;
}

class TextRecorder {
 public:
  struct TText {
    std::string Bytes;  // code page 949
    int X = 0, Y = 0;   // where it was drawn (world coordinates)
  };
  struct TMeasure {
    size_t Glyphs = 0, Contrasted = 0, Covered = 0;
    double Share() const { return Glyphs ? double(Contrasted) / double(Glyphs) : 1.0; }
  };

  TextRecorder() {
    Active() = this;
    if (Hangul) {
      put_ = Hangul->PutPixel;
      observer_ = Hangul->Observer;
      Hangul->PutPixel = Record;
      Hangul->Observer = Begin;
    }
  }
  ~TextRecorder() {
    if (Hangul && Hangul->PutPixel == Record) {
      Hangul->PutPixel = put_;
      Hangul->Observer = observer_;
    }
    Active() = nullptr;
  }
  TextRecorder(const TextRecorder&) = delete;
  TextRecorder& operator=(const TextRecorder&) = delete;

  // Forget what was drawn so far (the frames before the one measured).
  void Clear() {
    texts_.clear();
    pixels_.clear();
    overwritten_.clear();
  }
  const std::vector<TText>& Texts() const { return texts_; }

  // The measure of text t against the frame (640 x 480, the back buffer's
  // pixel format).
  TMeasure Measure(size_t t, const std::vector<uint16_t>& frame, int w = 640, int h = 480) const {
    TMeasure m;
    for (const auto& [at, p] : pixels_) {
      if (p.Text != t || !p.Glyph) continue;
      const int x = at % w, y = at / w;
      ++m.Glyphs;
      const uint16_t shown = frame[size_t(at)];
      if (shown != p.Pixel) {
        ++m.Covered;
        continue;
      }
      const double l = Luminance(shown);
      double worst = 21;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const int n = ny * w + nx;
          const auto it = pixels_.find(n);
          if (it != pixels_.end() && it->second.Text == t && it->second.Glyph) continue;
          const double o = Luminance(frame[size_t(n)]);
          worst = std::min(worst, (std::max(l, o) + 0.05) / (std::min(l, o) + 0.05));
        }
      if (worst >= 4.5) ++m.Contrasted;
    }
    // A glyph pixel a later text wrote over is drawn over too.
    m.Glyphs += overwritten_.count(t) ? overwritten_.at(t) : 0;
    m.Covered += overwritten_.count(t) ? overwritten_.at(t) : 0;
    return m;
  }

  // "" when every text drawn (with a glyph pixel on the screen) is readable
  // in the frame, else a line for each that is not.
  std::string Unreadable(const std::vector<uint16_t>& frame, const std::string& place) const {
    std::ostringstream out;
    for (size_t t = 0; t < texts_.size(); ++t) {
      const TMeasure m = Measure(t, frame);
      // A text wholly under a box drawn over the frame is not on the screen.
      if (m.Glyphs == 0 || m.Covered == m.Glyphs) continue;
      if (m.Share() >= 0.9 && m.Covered == 0) continue;
      out << "\n  " << place << ": \"" << ReadableBytes(texts_[t].Bytes) << "\" at (" << texts_[t].X << ", "
          << texts_[t].Y << "): " << m.Contrasted << " of " << m.Glyphs << " glyph pixels ("
          << std::lround(100 * m.Share()) << " %) reach 4.5:1, " << m.Covered << " drawn over";
    }
    return out.str();
  }
  // How near the pixels texts a and b wrote (glyphs and outline) come: the
  // least distance (the larger of the two axes' steps) from one of a's to
  // one of b's, 1 for pixels beside each other; reach + 1 when none of b's
  // lies within reach.
  int Distance(size_t a, size_t b, int reach = 4, int w = 640) const {
    int best = reach + 1;
    for (const auto& [at, p] : pixels_) {
      if (p.Text != a) continue;
      const int x = at % w, y = at / w;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int d = std::max(std::abs(dx), std::abs(dy));
          if (d == 0 || d >= best || x + dx < 0 || x + dx >= w) continue;
          const auto it = pixels_.find((y + dy) * w + x + dx);
          if (it != pixels_.end() && it->second.Text == b) best = d;
        }
    }
    return best;
  }
  // The number of texts with a glyph pixel on the screen.
  size_t Shown() const {
    std::vector<bool> seen(texts_.size());
    for (const auto& [at, p] : pixels_)
      if (p.Glyph && p.Text < seen.size()) seen[p.Text] = true;
    return size_t(std::count(seen.begin(), seen.end(), true));
  }

  static double Luminance(uint16_t pixel) {
    // Five bits a channel, as the pixel layer splits a pixel.
    uint8_t r, g, b;
    SplitPixel(pixel, r, g, b);
    auto lin = [](uint8_t v) {
      const double c = v / 31.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  }

 private:
  struct TPixel {
    size_t Text = 0;
    bool Glyph = false;
    uint16_t Pixel = 0;
  };
  static TextRecorder*& Active() {
    static TextRecorder* active = nullptr;
    return active;
  }
  static void Begin(int x, int y, const std::string& text) {
    if (TextRecorder* r = Active()) r->texts_.push_back(TText{text, x, y});
  }
  static void Record(int x, int y, uint32_t colour) {
    TextRecorder* r = Active();
    if (!r) return;
    r->put_(x, y, colour);
    if (r->texts_.empty() || !Basic.BackLocked || !Basic.LockDesc.Pixels) return;
    const int64_t sx = int64_t(x) - ViewX, sy = int64_t(y) - ViewY;
    if (sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight) return;
    const int at = int(sy) * ScreenWidth + int(sx);
    const uint16_t* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(Basic.LockDesc.Pixels) +
                                                            sy * Basic.LockDesc.Pitch);
    const size_t text = r->texts_.size() - 1;
    auto it = r->pixels_.find(at);
    if (it != r->pixels_.end() && it->second.Text != text && it->second.Glyph) ++r->overwritten_[it->second.Text];
    r->pixels_[at] = TPixel{text, (colour & 0xFFFFFF) != 0, row[sx]};
  }

  TPutPixelProc put_ = nullptr;
  THangul::TTextObserver observer_ = nullptr;
  std::vector<TText> texts_;
  std::unordered_map<int, TPixel> pixels_;
  std::unordered_map<size_t, size_t> overwritten_;
};

}  // namespace ost::test
