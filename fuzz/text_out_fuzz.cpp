// The text path on arbitrary bytes: UTF-8 -> CP949, KS X 1001 -> Johab and
// the renderer with the built-in fonts, in both fonts, with and without
// conversion and outline. Every plotted pixel must lie inside the text's cells,
// grown by the outline's reach (two pixels all round) when the text is
// outlined.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/cp949.h"
#include "text/hangul.h"
#include "text/ws2jh.h"

namespace {

size_t Cells = 0;
int Reach = 0;
void Check(int x, int y, uint32_t) {
  if (x < -Reach || y < -Reach || y >= 16 + Reach || x >= 8 * static_cast<int>(Cells) + Reach) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  ost::THangul* h = ost::THangul::Create(Check);
  h->SelectFont(flags & 1);
  h->WansungInput = (flags >> 1) & 1;
  h->GradientMode = (flags >> 2) & 1;
  Cells = text.size();
  const uint8_t outline = (flags >> 3) & 1;
  Reach = outline ? 2 : 0;
  h->TextOut(0, 0, text, 0xFFFFFF, outline);
  const std::string cp949 = ost::Cp949FromUtf8(text);
  Cells = cp949.size();
  Reach = 2;
  h->TextOut(0, 0, cp949, 0x123456, 1);
  if (ost::WansungToJohab(text).size() != text.size()) std::abort();
  h->Release();
  return 0;
}
