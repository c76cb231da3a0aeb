// The popup menu over the field, and the system menu with load, save and quit.
#include "field/talk/system_menu.h"

#include <algorithm>
#include <stdexcept>

#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/save/save_game.h"
#include "platform/app.h"
#include "platform/input.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "text/cp949.h"
#include "shell/graphic_box.h"

namespace ost {

namespace {
void DrawFieldBackdrop() { FieldHooks.DrawFrame(false, false, false); }
}  // namespace

std::function<void()> PopupBackdrop = DrawFieldBackdrop;

void ResetPopupBackdrop() { PopupBackdrop = DrawFieldBackdrop; }

namespace {

enum : int { kVkLeftButton = 1, kVkRightButton = 2, kVkEnter = 13, kVkEsc = 27, kVkUp = 38, kVkDown = 40 };

constexpr TColor Rgb(int r, int g, int b) { return TColor(r) | TColor(g) << 8 | TColor(b) << 16; }

// The items not selected: light enough to read on the menu's dark panel.
constexpr TColor kPopupItemColour = Rgb(220, 210, 180);

bool PressedSinceLastLook(int vk) { return (KeyHeld(vk) & 1) != 0; }

}  // namespace

const std::string& SavedMessage() {
  static const std::string text = Cp949FromUtf8("저장했습니다.");
  return text;
}

const std::vector<std::string>& SystemMenuItems() {
  static const std::vector<std::string> items = {
      Cp949FromUtf8("   이 게임은...."),   Cp949FromUtf8(" 처음부터 시작하기"),
      Cp949FromUtf8("     불러오기"),      Cp949FromUtf8("     저장하기"),
      Cp949FromUtf8("      끝내기"),
  };
  return items;
}

TGraphicBox PopupMenuBox(const std::vector<std::string>& Items, int Style) {
  const int n = std::clamp(int(Items.size()), 1, kGraphicBoxItems);
  size_t longest = 0;
  for (const std::string& s : Items) longest = std::max(longest, s.size());
  const int width = int(std::min<size_t>(longest + 4, 80));
  const int left = ((ScreenWidth - 8 * width) / 2) / 8;
  // Centred: the frame holds the rows and a text row above and below them.
  const int top = ((ScreenHeight - (kGraphicBoxRow * n + 28)) / 2) / 16;
  TGraphicBox box;
  box.Init(uint8_t(std::max(left, 0)), uint8_t(width), uint8_t(std::max(top, 0)), Rgb(255, 255, 192),
           Rgb(40, 0, 96), kPopupItemColour, uint8_t(n), 0, 0);
  box.SetStyle(Style);
  for (int i = 1; i <= n && i <= int(Items.size()); ++i) box.SetItem(uint8_t(i), Items[size_t(i - 1)]);
  return box;
}

int PopupMenu(const std::vector<std::string>& Items, int Style) {
  const int n = int(Items.size());
  if (n < 1 || n > kGraphicBoxItems) return 0;
  TGraphicBox box = PopupMenuBox(Items, Style);
  const int left = box.Left;  // the width is at most 80 cells: never clipped

  TPoint saved;
  GameSystem.GetMousePos(saved);

  // Item s takes the pointer anywhere on its row; the pointer the menu puts
  // for it stands in the row's middle.
  const int x0 = left * 8;
  auto row_of = [&](int s) { return TPoint{x0, box.RowY(s) + kGraphicBoxRow / 2}; };
  GameSystem.PutPointer(row_of(1));
  // The menu opens on its first item with no key pressed before it: the
  // presses the walk left (and Esc's own) are forgotten.
  int s = 1;
  Basic.LastKey = 0;
  ForgetPresses();

  int result = -1;
  while (result < 0) {
    for (int look = 0; look < 3 && result < 0; ++look) {
      bool key = false;
      if (PressedSinceLastLook(kVkUp)) --s, key = true;
      if (PressedSinceLastLook(kVkDown)) ++s, key = true;
      const int last = Basic.LastKey;
      if (last == kVkEsc || last == kVkRightButton) result = 0;
      if (last == kVkEnter || last == kVkLeftButton) result = 1;
      s = std::clamp(s, 1, n);
      if (result >= 0) break;
      if (key) {
        GameSystem.PutPointer(row_of(s));
        continue;
      }
      TPoint p;
      GameSystem.GetMousePos(p);
      const int over = box.RowAt(p.Y);
      if (over <= 0) {
        s = 1;
        GameSystem.PutPointer(row_of(1));
      } else if (over > n) {
        s = n;
        GameSystem.PutPointer(row_of(n));
      } else {
        s = over;
        GameSystem.PutPointer(TPoint{x0, p.Y});
      }
    }
    if (result >= 0) break;
    // A game that is closing ends the menu as a cancel.
    if (plat::Terminated()) {
      result = 0;
      break;
    }
    if (PopupBackdrop) PopupBackdrop();
    plat::ProcessMessages();
    Basic.LockBackBuffer();
    box.Selected = s;
    box.Draw();
    FlipScreen();
  }
  GameSystem.PutPointer(saved);
  return result == 1 ? s : 0;
}

void SystemMenu() {
  // A load or save that fails is shown, and the frame goes on as if nothing
  // had been chosen: a refused load changes nothing.
  auto shown = [](const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& e) {
      Basic.AppException(e);
    }
  };
  switch (PopupMenu(SystemMenuItems(), 2)) {
    case 3:
      shown([] { LoadGame(1); });
      break;
    case 4:
      // A save that went through says so, as the field's messages do; a
      // failed one keeps its own message.
      shown([] {
        SaveGame(1);
        GameSystem.AddMessage(0, kSavedMessageY, SavedMessage(), kSavedMessageTicks, 0, 0);
      });
      break;
    case 5:
      Basic.Close();
      break;
    default:  // a cancel, and items 1 and 2, do nothing
      break;
  }
}

}  // namespace ost
