// Text pages: the story and the credits, read from script files in the text
// layout (plain ".QV", or a compressed ".QVC" decoded in memory).
#include <exception>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/platform.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/present.h"
#include "shell/qv_decode.h"
#include "text/win_han.h"

namespace ost {

namespace {

constexpr int kPageLines = 24;
// The first line stands this far below the top edge (its outline clear of
// it); 20 pixels a line.
constexpr int kPageTop = 4;

// RGB(r, g, b) as a TColor.
constexpr TColor Rgb(int r, int g, int b) { return TColor(r) | TColor(g) << 8 | TColor(b) << 16; }


// Draws the page's first lines into the back buffer.
void DrawPage(const std::string& text, TColor colour) {
  size_t at = 0;
  std::string line;
  for (int k = 0; k < kPageLines && plat::NextTextLine(text, &at, &line); ++k)
    HanTextOut(10, kPageTop + 20 * k, line, colour, 1);
}

}  // namespace

void ShowTextPage(const std::string& name, TColor colour) {
  const std::string page = name.find('.') == std::string::npos ? name + ".QV" : name;
  // A compressed page is decoded in memory; a damaged one counts as a
  // missing page, after its message.
  bool shown = false;
  try {
    std::string text;
    shown = ReadScriptText(page, &text);
    if (shown) DrawPage(text, colour);
  } catch (const std::exception& e) {
    Basic.ReportOnce(e);
    shown = false;
  }
  if (!shown) return;

  PresentSurface(Basic.BackBuffer, Basic.PrimarySurface);
  Basic.LastKey = 0;
  // Wait for a key or click; a closing program ends the wait too.
  while (Basic.LastKey == 0 && !plat::Terminated()) {
    plat::ProcessMessages();
    if (Basic.LastKey == 0 && !plat::Terminated()) plat::WaitForEvent();
  }
}

void ShowStory() {
  HanSelectFont(1);
  HanSetGradient(1);
  ShowTextPage("Title", Rgb(170, 215, 255));  // light enough on black in every row
  HanSetGradient(0);
  HanSelectFont(0);
}

void ShowCredits() {
  HanSelectFont(1);
  HanSetGradient(1);
  ShowTextPage("Dornwick", Rgb(224, 160, 255));
  ClearSurface(Basic.BackBuffer);
  if (!plat::Terminated()) ShowTextPage("Pavon", Rgb(255, 224, 160));
  HanSetGradient(0);
  HanSelectFont(0);
}

}  // namespace ost
