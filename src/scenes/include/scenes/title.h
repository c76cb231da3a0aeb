// The title scene: logo, title picture with its music, the four-item menu
// (story, new game, load, credits; Esc quits) and the text pages.
#pragma once
#include <cstdint>
#include <string>

#include "platform/point.h"
#include "text/win_han.h"

namespace ost {


// The scene's state (0 logo fade-in, 1 .. 6 below); shown once per run, so
// TitleFrameCount and MenuChoice are never reset by the scene itself.
extern uint8_t TitleState;        // 0..6
extern uint32_t TitleStart;       // multimedia time (ms) at which the timed step began
extern int32_t TitleLevel;        // fade level
extern int32_t TitleFrameCount;   // calls of TitleFrame
extern int32_t MenuChoice;        // 1..4, 5 for Esc; 2 at start

// The menu sheet's layout (rectangles in "Menu", positions on the screen).
constexpr int kMenuItemWidth = 188;
constexpr int kMenuItemHeight = 29;
constexpr int kMenuLeft = 240;
constexpr int kMenuTop = 290;
constexpr int kMenuAreaHeight = 116;  // four items
constexpr int kCursorWidth = 19;
constexpr int kCursorHeight = 24;
constexpr int kCursorSheetY = 232;
constexpr int kPlateSheetY = 256;
constexpr int kPlateWidth = 151;
constexpr int kPlateHeight = 52;
constexpr int kPlateX = 470;
constexpr int kPlateY = 400;

// Scene hooks. StartTitle begins with the logo; once the title has run in
// this run (the game came back from a scene that could not start), with the
// title picture's fade-in and the menu.
void StartTitle();
void TitleFrame();
void StopTitle();

// Text pages: Name is a page without extension (".QV" is added), read from
// the data folder; its compressed ".QVC", when there, is decoded in memory
// and read instead (see ReadScriptText). Draws at most 24 lines and waits
// for a key or click.
void ShowTextPage(const std::string& name, TColor colour);
void ShowStory();
void ShowCredits();

// Menu drawing (into the back buffer) and the mouse in client coordinates.
void DrawTitleMenuItem(int i, bool highlighted);
void DrawTitleCursor();
void GetClientMouse(TPoint& p);
void SetClientMouse(const TPoint& p);

// Centre of menu item i (1..4).
TPoint MenuItemCentre(int i);
// The item under client point (x, y), 0 for none (the area is half-open).
int MenuItemAt(int x, int y);

// Back to the state a fresh program starts with (tests run many "programs").
void ResetTitleModule();

}  // namespace ost
