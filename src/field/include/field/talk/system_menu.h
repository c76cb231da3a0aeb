// The field's popup menu and the system menu that Esc opens.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "shell/graphic_box.h"

namespace ost {

// The five items of the system menu (code page 949), the leading blanks
// included: about, start over, load, save, quit.
const std::vector<std::string>& SystemMenuItems();
// The floating message a save that went through shows (code page 949), for
// kSavedMessageTicks hundredths of a second.
const std::string& SavedMessage();
// It stands low on the screen (410), below the lines the persons speak over
// their heads.
inline constexpr int kSavedMessageTicks = 200, kSavedMessageY = 250;

// What the popup menu draws under itself on every pass: the field picture
// without the pointer, not presented (tests replace it).
extern std::function<void()> PopupBackdrop;
// Puts back that field picture as the backdrop.
void ResetPopupBackdrop();

// The popup menu's box for Items (1..20) in Style, centred on the screen,
// item 1 selected.
TGraphicBox PopupMenuBox(const std::vector<std::string>& Items, int Style);

// Shows a modal list of Items (1..20) in Style over the backdrop and returns
// the number of the chosen one (1 the first), or 0 for a cancel, a menu of
// no or more than 20 items, or a game that is closing.
int PopupMenu(const std::vector<std::string>& Items, int Style);

// The menu the Esc key opens in the field: load, save and quit (items 1 and
// 2 do nothing); a cancel does nothing.
void SystemMenu();

}  // namespace ost
