// The game's message box: a framed box over the frame shown, in the game's
// own window and its own process, so that the window's events (F12, the
// close) go on being handled while it is shown.
#include "shell/message_box.h"

#include <cstring>
#include <vector>

#include "platform/app.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/present.h"
#include "text/win_han.h"

namespace ost {
namespace {

constexpr int kBoxWidth = 560;
constexpr int kLineHeight = 20;
constexpr int kMaxLines = 8;
constexpr int kCharsPerLine = 66;  // 8-pixel half-width characters
constexpr uint16_t kFrameColour = 0xFFFF;
constexpr uint16_t kBoxColour = 0x0010;  // dark blue

// The message's lines: split at line ends, long ones cut into pieces on
// character boundaries (a byte of 0x80 or more starts a two-byte character).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      lines.emplace_back();
      continue;
    }
    const size_t width = c >= 0x80 && i + 1 < text.size() ? 2 : 1;
    if (lines.back().size() + width > kCharsPerLine) lines.emplace_back();
    lines.back().append(text, i, width);
    i += width - 1;
  }
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  return lines;
}

// The back buffer's pixels, to be put back after the box.
struct TSavedFrame {
  std::vector<uint16_t> pixels;
  int pitch = 0;
  bool Save(plat::Surface& s) {
    uint16_t* p = nullptr;
    if (s.Lock(&p, &pitch) != plat::kDisplayOk) return false;
    pixels.assign(p, p + size_t(pitch) / 2 * size_t(s.Height()));
    s.Unlock();
    return true;
  }
  void Restore(plat::Surface& s) const {
    uint16_t* p = nullptr;
    int now_pitch = 0;
    if (s.Lock(&p, &now_pitch) != plat::kDisplayOk) return;
    if (now_pitch == pitch) std::memcpy(p, pixels.data(), pixels.size() * 2);
    s.Unlock();
  }
};

}  // namespace

void ShowMessageInWindow(const std::string& text_cp949) {
  if (!Basic.BackBuffer || !Basic.PrimarySurface || plat::Terminated()) return;
  plat::Surface& back = *Basic.BackBuffer;
  TSavedFrame saved;
  const bool kept = saved.Save(back);

  const std::vector<std::string> lines = LinesOf(text_cp949);
  const int height = int(lines.size()) * kLineHeight + 40;
  const int left = (back.Width() - kBoxWidth) / 2, top = (back.Height() - height) / 2;
  const plat::Rect frame{left - 2, top - 2, left + kBoxWidth + 2, top + height + 2};
  const plat::Rect box{left, top, left + kBoxWidth, top + height};
  plat::ColorFill(back, &frame, kFrameColour);
  plat::ColorFill(back, &box, kBoxColour);
  Basic.LockBackBuffer();
  for (size_t k = 0; k < lines.size(); ++k)
    HanTextOut(left + 16, top + 20 + int(k) * kLineHeight, lines[k], 0xFFFFFF, 1);
  Basic.UnlockBackBuffer();
  PresentSurface(Basic.BackBuffer, Basic.PrimarySurface);

  const int key_before = Basic.LastKey;
  Basic.LastKey = 0;
  while (Basic.LastKey == 0 && !plat::Terminated()) {
    plat::ProcessMessages();
    if (Basic.LastKey == 0 && !plat::Terminated()) plat::WaitForEvent();
  }
  Basic.LastKey = key_before;

  if (kept) saved.Restore(back);
  PresentSurface(Basic.BackBuffer, Basic.PrimarySurface);
}

}  // namespace ost
