// The conversation window: its frame of tile pieces, the choices and lines
// drawn in it, and the player's input by keys and mouse.
#include "field/talk/talk_window.h"
#include "field/draw/render.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/script/section_runners.h"
#include "field/world/talk_data.h"
#include "platform/app.h"
#include "platform/time.h"
#include "shell/basic.h"
#include "shell/graphic_box.h"
#include "shell/keyboard.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"

namespace ost {

namespace {

constexpr int kPiece = 20;
constexpr int kOriginX = 20, kOriginY = 140;
constexpr int kSheet = 3;
constexpr int kStripLeft = 308;
constexpr int kStripTop[3] = {0, 412, 392};  // by style: 1 choices, 2 lines
constexpr int kColumns = 28;
enum : int { kTail, kBottomLeft, kBottomRight, kTopLeft, kTopRight, kBottom, kTop, kLeft, kRight, kFill };

constexpr int kPortrait = 434;
constexpr int kPortraitX = 40, kPortraitY = 180;
constexpr int kTextX = 40, kTextY = 140;
constexpr int kLinesY = 132;
constexpr int kRow = 20;
// The answers stand farther apart than the lines, so that no two answers'
// outlines touch.
constexpr int kChoiceRow = kTalkChoiceRow;
constexpr int ChoiceY(int32_t i) { return TalkChoiceY(i); }
// The window's rows of pieces that hold n answers: the top edge piece is
// fill below its border, so n rows hold up to seven answers.
int ChoiceRows(int32_t n) { return (kChoiceRow * n + 5) / kPiece; }
// The chosen answer's colours turned round: dark letters on a bar of the
// bright colour the answers are chosen in.
constexpr TColor kChosenBar = TColor(150) | TColor(255) << 8 | TColor(170) << 16;
constexpr TColor kChosenText = TColor(16) | TColor(40) << 8 | TColor(24) << 16;
constexpr int kBarLeft = 34, kBarRight = 605;

constexpr int kVkReturn = 13, kVkEscape = 27, kVkUp = 38, kVkDown = 40;
constexpr int kLeftClick = 1, kRightClick = 2;

int TextWidth(const std::string& s) { return 8 * int(s.size()); }

void DrawPiece(uint8_t Style, int Piece, int C, int R) {
  const int left = kStripLeft + kPiece * Piece, top = kStripTop[Style];
  BltRect(kOriginX + kPiece * C, kOriginY - kPiece * R, kSheet,
                     plat::Rect{left, top, left + kPiece, top + kPiece}, 1);
}

// The pointer on choice n, in the row its text stands in.
void PointAtChoice(int32_t n) { GameSystem.PutPointer(TPoint{72, ChoiceY(n) + 10}); }

// The choices open with no key pressed before them: the presses so far are
// forgotten, and an arrow still down from before moves nothing until it is
// let go.
void OpenChoices(TTalkData& Talk) {
  ForgetPresses();
  Talk.HeldArrow = 0;
  Talk.HeldArrowFromBefore = false;
  for (const int32_t vk : {kVkUp, kVkDown})
    if (KeyHeld(vk) != 0) {
      Talk.HeldArrow = vk;
      Talk.HeldArrowFromBefore = true;
    }
}

}  // namespace

void DrawTalkFrame(uint8_t Style, int32_t Columns, int32_t Rows) {
  if (Style != 1 && Style != 2) return;
  Basic.UnlockBackBuffer();
  const int W = Columns, H = Rows;
  DrawPiece(Style, kBottomLeft, 0, 0);
  DrawPiece(Style, kBottomRight, W + 1, 0);
  DrawPiece(Style, kTopLeft, 0, H + 1);
  DrawPiece(Style, kTopRight, W + 1, H + 1);
  for (int c = 1; c <= W; ++c) {
    DrawPiece(Style, kBottom, c, 0);
    DrawPiece(Style, kTop, c, H + 1);
  }
  for (int r = 1; r <= H; ++r) {
    DrawPiece(Style, kLeft, 0, r);
    DrawPiece(Style, kRight, W + 1, r);
  }
  for (int r = 1; r <= H; ++r)
    for (int c = 1; c <= W; ++c) DrawPiece(Style, kFill, c, r);
  if (Style == 1) {
    const int left = kStripLeft + kPiece * kTail, top = kStripTop[1];
    BltRect(100, 157, kSheet, plat::Rect{left, top, left + kPiece, top + kPiece}, 1);
  }
}

void DrawTalkWindow() {
  TTalkData& Talk = TalkData;
  if (Talk.CursorPending) {
    if (Talk.ChoiceCount < Talk.Selected) Talk.Selected = Talk.ChoiceCount;
    PointAtChoice(Talk.Selected);
    Talk.CursorPending = 0;
    OpenChoices(Talk);
  }
  if (Talk.Mode == 1 && Talk.ChoiceCount > 0) {
    DrawTalkFrame(1, kColumns, ChoiceRows(Talk.ChoiceCount));
    if (const TTile* portrait = GameSystem.Sprite(kPortrait))
      PutSprite(kPortraitX, kPortraitY, portrait->Sprite());
    HanSetWansung(1);
    HanSetGradient(1);
    for (int32_t i = 1; i <= Talk.ChoiceCount; ++i) {
      if (i == Talk.Selected) {
        DrawChosenBar(kBarLeft, kBarRight, ChoiceY(i), kChosenBar);
        HanTextOut(kTextX, ChoiceY(i), Talk.Choices[i].Text, kChosenText, 0);
      } else {
        HanTextOut(kTextX, ChoiceY(i), Talk.Choices[i].Text, MakeColour(200, 200, 200), 1);
      }
    }
    HanSetGradient(0);
  } else if (Talk.Mode == 2 && Talk.LineCount > 0) {
    DrawTalkFrame(2, kColumns, Talk.LineCount - 1);
    HanSetWansung(1);
    HanSetGradient(1);
    for (int32_t i = 1; i <= Talk.LineCount; ++i)
      HanTextOut((ScreenWidth - TextWidth(Talk.Lines[i])) / 2, kLinesY - kRow * (Talk.LineCount - i),
                 Talk.Lines[i], Talk.Colour, 1);
    HanSetGradient(0);
  }
}

namespace {

// A tap of a tenth of a second lasts several frames: it moves the choice
// once, and a key kept down repeats only after a while, as the menus do.
int32_t TakeArrow(TTalkData& Talk) {
  const uint64_t now = plat::SystemTickMs();
  for (const int32_t vk : {kVkUp, kVkDown}) {
    const int16_t state = KeyHeld(vk);
    if (state == 0) continue;
    if ((state & 1) != 0 || vk != Talk.HeldArrow) {  // a new press
      Talk.HeldArrow = vk;
      Talk.HeldArrowSince = now;
      Talk.HeldArrowFromBefore = false;
      return vk;
    }
    if (Talk.HeldArrowFromBefore) return 0;
    return now - Talk.HeldArrowSince >= Talk.kArrowRepeatMs ? vk : 0;
  }
  Talk.HeldArrow = 0;
  return 0;
}

}  // namespace

void ReadTalkInput() {
  TTalkData& Talk = TalkData;
  TSystemMessage& m = SystemMessage;
  // A game that is closing takes no more picks: the talk ends.
  if (plat::Terminated()) {
    m.Clear(kEventTalk);
    Talk.Mode = 0;
    return;
  }
  if (Talk.Mode == 1) {
    int key = 0;
    if (Talk.Selected < 1)
      key = kVkReturn;
    else if (const int32_t arrow = TakeArrow(Talk); arrow != 0)
      key = arrow;
    else if (Basic.LastKey == kLeftClick)
      key = kVkReturn;
    else if (Basic.LastKey == kRightClick)
      key = kVkEscape;
    else
      key = Basic.LastKey;
    if (key > 0) {
      if (key == kVkReturn || key == kVkEscape) {
        if (key == kVkEscape) Talk.Selected = 1;
        Talk.Mode = 2;
        m.ChosenAnswer = Talk.ChoiceValue(Talk.Selected);
        RunTalkAnswer(m.EventNumber);
      } else if (key == kVkUp || key == kVkDown) {
        if (key == kVkUp && Talk.Selected < Talk.ChoiceCount) ++Talk.Selected;
        if (key == kVkDown && Talk.Selected > 1) --Talk.Selected;
        PointAtChoice(Talk.Selected);
      }
      Basic.LastKey = 0;
      return;
    }
    // Hover: the choice under the pointer.
    TPoint p;
    GameSystem.GetMousePos(p);
    // Answer i takes the pointer on its row: its text and half the gap
    // to the rows beside it.
    const int x = p.X - kTextX;
    for (int32_t i = 1; i <= Talk.ChoiceCount; ++i) {
      const int top = ChoiceY(i) - (kChoiceRow - 16) / 2;
      if (x >= 0 && x < TextWidth(Talk.Choices[i].Text) && p.Y >= top && p.Y < top + kChoiceRow) {
        Talk.Selected = i;
        break;
      }
    }
    return;
  }
  if (Talk.Mode == 2) {
    if (Talk.LineCount > 0 && Basic.LastKey <= 0) return;
    Talk.Mode = 1;
    Talk.ClearLines();
    if (m.ChosenAnswer <= 1) {
      m.Clear(kEventTalk);
      Talk.Selected = 0;
      const int32_t partner = m.EventNumber;
      if (partner >= 1 && partner <= PersonCount) {
        TPerson* p = GameSystem.Person(partner);
        if (p && p->FollowId() != m.EventPerson) p->RestoreFacing();
      }
    }
    if (Talk.ChoiceCount < Talk.Selected) Talk.Selected = Talk.ChoiceCount;
    if (!m.Has(kEventTalk))
      Talk.Mode = 0;
    else
      OpenChoices(Talk);  // the choices again, after the answer's lines
  }
}

}  // namespace ost
