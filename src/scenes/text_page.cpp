// Text pages: the story and the credits, read from script files in the text
// layout (plain ".QV", or a compressed ".QVC" decoded into a temporary copy).
#include <exception>
#include <string>
#include <utility>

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


bool EndsWithQv(const std::string& s) {
  if (s.size() < 3) return false;
  const std::string tail = s.substr(s.size() - 3);
  return tail[0] == '.' && (tail[1] | 0x20) == 'q' && (tail[2] | 0x20) == 'v';
}

// Draws the page's first lines into the back buffer; false when the page
// cannot be opened.
bool DrawPage(const std::string& page, TColor colour) {
  plat::File file;
  if (!file.Open(plat::ResolvePath(plat::Root::Data, page), plat::File::Mode::Read)) return false;
  std::string line;
  for (int k = 0; k < kPageLines && file.ReadLine(&line); ++k) HanTextOut(10, kPageTop + 20 * k, line, colour, 1);
  return true;  // a page only read: its close has nothing to report
}

}  // namespace

void ShowTextPage(const std::string& name, TColor colour) {
  const std::string page = name.find('.') == std::string::npos ? name + ".QV" : name;
  bool shown = false;
  {
    // A compressed page is decoded beside itself unless a plain page ships
    // there (see MakeDecodedCopy); the copy made is deleted again whatever
    // happens. A foreign or unreadable compressed page, or a copy that
    // cannot be written, counts as a missing page, after its message.
    std::string decoded;
    try {
      if (EndsWithQv(page) && plat::FileExists(plat::Root::Data, page + "C")) {
        const std::string plain = plat::ResolvePath(plat::Root::Data, page);
        if (MakeDecodedCopy(plat::ResolvePath(plat::Root::Data, page + "C"), plain))
          decoded = plain.substr(plain.rfind('/') + 1);
      }
      TDecodedCopy guard(decoded);
      shown = DrawPage(page, colour);
    } catch (const std::exception& e) {
      Basic.ReportOnce(e);
      shown = false;
    }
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
