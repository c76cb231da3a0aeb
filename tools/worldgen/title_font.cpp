// Text in the game's own bitmap fonts for the generated pictures, drawn by
// the game's text renderer into the picture.
#include "text/hangul.h"
#include "title_art.h"

namespace worldgen::art {

namespace {

Image* g_target = nullptr;
int g_scale = 1;
int g_origin_x = 0, g_origin_y = 0;

// The renderer's colours are 0x00BBGGRR; the picture's are 0x00RRGGBB.
void PutPixel(int x, int y, uint32_t colour) {
  if (!g_target) return;
  const uint32_t rgb = (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
  const int px = g_origin_x + (x - g_origin_x) * g_scale, py = g_origin_y + (y - g_origin_y) * g_scale;
  g_target->FillRect(px, py, g_scale, g_scale, rgb);
}

ost::THangul* Renderer() {
  static ost::THangul* r = [] {
    ost::THangul* h = ost::THangul::Create(PutPixel);
    h->WansungInput = 1;
    h->GradientMode = 0;
    return h;
  }();
  return r;
}

bool IsLeadByte(uint8_t b) { return b >= 0x81 && b != 0xFF; }

}  // namespace

int GameTextWidth(const std::string& s) {
  int w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsLeadByte(uint8_t(s[i])) && i + 1 < s.size()) {
      w += 16;
      ++i;
    } else {
      w += 8;
    }
  }
  return w;
}

void GameText(Image& img, int x, int y, const std::string& s, uint32_t c, int scale) {
  g_target = &img;
  g_scale = scale;
  g_origin_x = x;
  g_origin_y = y;
  const ost::TColor colour = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  Renderer()->TextOut(x, y, s, colour, 0);
  g_target = nullptr;
}

}  // namespace worldgen::art
