// The hero's side of the battle's decisions: each decision asked of a hero
// (or of the line-up) is answered as the player chooses. A gesture of the
// walk step is this frame's click or key, answered at once; the restart
// prompt waits for a key over the frame shown; the rest run their choosers
// frame by frame (rings, the facing arrows, the grid, the skill list).
#include <algorithm>
#include <string>
#include <utility>

#include "battle/actions/skills.h"
#include "battle/draw/images.h"
#include "battle/draw/list_shown.h"
#include "battle/draw/look.h"
#include "battle/draw/shown.h"
#include "battle/draw/render.h"
#include "battle/input/input.h"
#include "battle/input/loops.h"
#include "battle/input/stats_view.h"
#include "battle/rules/cheer_lines.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/lineup.h"
#include "battle/rules/magic.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "input/input_parts.h"
#include "shell/graphic_box.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "platform/view.h"
#include "text/cp949.h"

namespace ost {

namespace {

enum : uint16_t { kKeyYes = 89, kKeyNo = 78 };
constexpr int kEndTurnButton = 1190;
constexpr int32_t kActionRingEntries = 6, kActionRingStride = 6;
constexpr uint16_t kActionRingFirst = 2;
constexpr uint16_t kChantRingFirst = 33, kRuneRingFirst = 42;
constexpr int32_t kChantRingEntries = 3, kChantRingStride = 3, kRuneRingStride = 8;

const char* const kSkillNames[8][7] = {
    {"격려!", "뒤카 창술 1식", "뒤카 창술 2식", "뒤카 창술 3식", "뒤카 창술 4식", "뒤카 창술 5식",
     "뒤카 창술 6식"},
    {"격려!", "검법 베라미스 1식", "검법 베라미스 2식", "검법 베라미스 3식", "검법 베라미스 4식",
     "검법 베라미스 5식", "비검법 흑우 1식"},
    {"격려!", "그림자 이동", "왕국검법 1식", "왕국검법 2식", "마검법 1식", "마검법 2식", "마검법 3식"},
    {"격려!", "장궁사격", "왕국검법 1식", "왕국검법 2식", "검법 델피안 1식", "검법 델피안 2식",
     "검법 델피안 3식"},
    {"격려!", "치료주사", "독약주사", "비약주사", "연속발차기", "", ""},
    {"격려!", "돌려차기", "세라류 108식 뇌룡권", "세라류 철권법 1식", "세라류 철권법 2식",
     "세라류 철권법 3식", "세라류 철권법 4식"},
    {"기도", "격려!", "아류검법 1식", "아류검법 2식", "아류검법 3식", "발악 : 무조건 베기", "착한 소년"},
    {"", "", "", "", "", "", ""},
};

TColor Rgb(int r, int g, int b) { return TColor(r | g << 8 | b << 16); }

// Whether the walk step was open at the hero's last gesture: the pointer
// rests each time it opens.
bool WalkStepOpen = false;

// The cell under the pointer's tip when it lies in the move range (the cell
// a click walks to); false for none.
bool PointedWalkCell(int32_t& x, int32_t& y) {
  int32_t px = 0, py = 0;
  if (!BattleMap || !PointerWorld(px, py) || !CellAtPoint(px, py, x, y)) return false;
  return BattleMap->GetCell(kBattleLayerMoveRange, x, y) != 0;
}

// The gesture of a key: Tab, Enter, Space and the arrows; any other key
// is used up and does nothing.
int32_t GestureOfKey(uint16_t key) {
  switch (key) {
    case kGestureRestart:
    case kGestureWalk:
    case kGestureEndTurn:
    case kGestureLeft:
    case kGestureUp:
    case kGestureRight:
    case kGestureDown: return key;
    default: return kGestureNone;
  }
}

// This frame's gesture of the walk step: the mouse latch's press (a left
// click walks to the cell under the pointer or, on the end-turn button,
// ends the turn; the right button stops; both end the turn), then a key,
// which is what counts when there is one (but for a stop, which only Tab
// overrides).
TAnswer ReadGesture(const TBattleUnit& u) {
  // A turn's first gesture opens the walk step anew (the rules clear
  // TurnBegun once it is answered).
  if (BattleState.TurnBegun) WalkStepOpen = false;
  if (u.Mode != kModeChoosingMove) {
    WalkStepOpen = false;
  } else if (!WalkStepOpen) {
    BattlePointer.Rest();
    WalkStepOpen = true;
  }
  TAnswer a{kGestureNone, 0, 0};
  int16_t mx = 0, my = 0;
  if (MouseGetPos(Mouse, mx, my)) {
    if (!MouseArmed) {
      MouseArmed = 1;
    } else {
      switch (MouseButtons(Mouse)) {
        case 1: {
          const TBattleImage* button = BattleImages[kEndTurnButton].get();
          const int32_t width = button ? button->Width() : 0;
          a.Value = mx < width && my > 400 ? kGestureEndTurn : kGestureWalk;
          int32_t x = 0, y = 0;
          if (a.Value == kGestureWalk && u.Mode == kModeChoosingMove && PointedWalkCell(x, y)) {
            a.X = x;
            a.Y = y;
          }
          MouseArmed = 0;
          break;
        }
        case 2:
          a.Value = kGestureStop;
          MouseArmed = 0;
          break;
        case 3:
          a.Value = kGestureEndTurn;
          MouseArmed = 0;
          break;
        default: break;
      }
    }
  }
  if (KeyPressed()) {
    const uint16_t key = KeyRing.ReadKey();
    FlushKeys();
    BattlePointer.Rest();
    const int32_t g = GestureOfKey(key);
    if (a.Value != kGestureStop || g == kGestureRestart) a.Value = g;
  }
  int32_t dx = 0, dy = 0;
  if (GestureArrowStep(a.Value, dx, dy)) {
    // The arrows go on from the walk target shown, the pointer's too, and
    // the frame goes back to where they put it when the pointer points at
    // no cell of the range.
    const int32_t tx = u.X + u.TargetDX + dx, ty = u.Y + u.TargetDY + dy;
    a.X = tx;
    a.Y = ty;
    if (u.Mode == kModeChoosingMove && !u.Chanting && u.StanceCount == 0) {
      TakeClearedWalkTargets(BattleShown());
      TUnitLook& look = LookOf(u);
      const bool moves = BattleMap && BattleMap->GetCell(kBattleLayerMoveRange, tx, ty) != 0;
      look.KeyTargetDX = u.TargetDX + (moves ? dx : 0);
      look.KeyTargetDY = u.TargetDY + (moves ? dy : 0);
    }
  }
  return a;
}

// Tab: "restart this turn? (Y/N)" over the frame shown. Y restarts; any
// other key, Esc or a click answers no.
TBattleTask<TAnswer> AskRestart(const TBattleUnit& u) {
  BattleShown().Text(u.AnchorX() - 100, u.AnchorY() - 50, Cp949FromUtf8("턴을 재시작할까요? : (Y/N)"), 1, 0xF222);
  co_await PresentFrame();
  const uint16_t key = co_await BattleReadKey(kKeyNo);
  co_return TAnswer{key == kKeyYes ? 1 : 0, 0, 0};
}

// The skill list of the hero's kind; the chosen skill, 0 when backed out.
TBattleTask<int32_t> ChooseSkill(const TBattleUnit& u) {
  BattleShown().Sound(kSoundVault);
  struct TBox {
    TGraphicBox Box;
    ~TBox() { Box.Done(); }
  } list{SkillListBox(u)};
  const int32_t count = list.Box.Count;
  co_await WaitForQuietInput();
  co_return count > 0 ? co_await RunGraphicBox(list.Box, 2) : 0;
}

// The new hero's statistics over the frames until a key or a mouse button.
TBattleTask<> ShowNewHero(int32_t hero) {
  FlushKeys();
  MouseButtons(Mouse);
  co_await ShowStatsUntilInput(hero, 0);
}

int32_t UnitOn(int32_t x, int32_t y) { return BattleMap ? BattleMap->GetCell(kBattleLayerOccupancy, x, y) : 0; }

TAnswer Pick(int32_t n) { return TAnswer{n, 0, 0}; }

TBattleTask<TAnswer> Answer(TDecision d) {
  using K = TDecisionKind;
  if (d.Kind == K::HeroKind) {
    // A new line-up: its heroes are new units, whose rings open at offset 0.
    if (d.Hero == 1) ResetRingRecords();
    // Picked by the caller (tests, automatic runs); a refused pick takes
    // the next kind offered that is taken.
    if (HeroChooser) co_return Pick(TakeHeroKindOrNext(HeroChooser(d.Hero, d.Offered), d.Offered));
    if (d.Hero < 1 || d.Hero > kMaxHeroes) co_return Pick(-1);
    co_return Pick(co_await ChooseHeroKind(kHeroStartCells[d.Hero][0], kHeroStartCells[d.Hero][1], d.Offered));
  }
  if (d.Kind == K::StatsSeen) {
    if (!HeroChooser) co_await ShowNewHero(d.Unit != 0 ? d.Unit : d.Hero);
    co_return TAnswer{};
  }
  if (d.Kind == K::SkipFade) {
    if (!KeyPressed()) co_return Pick(0);
    FlushKeys();
    co_return Pick(1);
  }
  TBattleUnit* const unit = UnitAt(d.Unit);
  if (!unit) co_return AnswerGivingUp(d);
  TBattleUnit& u = *unit;
  switch (d.Kind) {
    case K::Gesture: co_return ReadGesture(u);
    case K::Restart: co_return co_await AskRestart(u);
    case K::Facing: co_return co_await ChooseFacing(u);
    case K::ActionRing: {
      // The ring opens on the entry it closed on for this unit.
      int32_t& at = ActionRingOffsetOf(u.Id);
      // The unit its strike would hit stays in sight.
      const int32_t c = co_await RingMenu(u, kActionRingEntries, kActionRingStride, kActionRingFirst, at,
                                          FacingReach(u.Id, u.Facing).Unit);
      at = BattleRingOffset();
      co_return Pick(c);
    }
    case K::SkillList: co_return Pick(co_await ChooseSkill(u));
    case K::ChantRing:
      co_return Pick(co_await RingMenu(u, kChantRingEntries, kChantRingStride, kChantRingFirst, d.Start));
    case K::RuneRing:
      if (d.Count < 1) co_return Pick(kRingCancel);
      co_return Pick(co_await RingMenu(u, d.Count, kRuneRingStride, kRuneRingFirst, d.Start));
    case K::StanceRing: co_return Pick(co_await ChooseStance(u));
    case K::Listener:
      if (!AnyListenerInRange(u)) co_return Pick(0);
      co_return Pick(co_await AskUnit(u, kCheerRange, TClosing::AfterAnswer,
                                      [&u](int32_t n) { return CanHearCheer(u, n); }));
    case K::BowTarget:
      if (!AnyBowTargetInRange(u)) co_return Pick(0);
      co_return Pick(co_await AskUnit(u, kBowRange, TClosing::AfterAnswer,
                                      [&u](int32_t n) { return BowCanShoot(u, n) && n != CurrentActor; }));
    case K::LeapCell:
      // Asked again while the cell holds a unit.
      for (;;) {
        const TAnswer cell = co_await ChooseCellInRange(u, d.Range);
        if (cell.Value != 13 || BattleClosing()) co_return Pick(0);
        if (BattleMap && UnitOn(cell.X, cell.Y) == 0) co_return TAnswer{1, cell.X, cell.Y};
      }
    case K::SpellCell: {
      const TAnswer cell = co_await SelectCell(u);
      if (cell.Value != 13 || BattleClosing()) co_return Pick(0);
      co_return TAnswer{1, cell.X, cell.Y};
    }
    case K::SpellUnit: {
      const TSpellInfo* spell = d.Spell;
      if (!spell) co_return Pick(0);
      co_return Pick(co_await AskUnit(u, spell->Range, TClosing::BeforeAsking,
                                      [spell](int32_t n) { return TakesUnitSpell(*spell, n); }));
    }
    case K::CurseTarget: co_return Pick(co_await ChooseCurseTarget(u));
    default: break;
  }
  co_return AnswerGivingUp(d);
}

}  // namespace

bool BothButtonsEndTurn = false;

namespace {

// The answer, and whether both buttons gave it up with the turn's end: the
// rules end the turn as the answer comes (Ask).
TBattleTask<TAnswer> AnswerEndingTurn(TDecision d) {
  BothButtonsEndTurn = false;
  TAnswer a = co_await Answer(std::move(d));
  a.EndsTurn = std::exchange(BothButtonsEndTurn, false);
  co_return a;
}

}  // namespace

TBattleTask<TAnswer> AnswerHero(const TDecision& d) { return AnswerEndingTurn(d); }

const char* SkillName(int32_t kind, int32_t skill) {
  if (kind < 0 || kind >= 8 || skill < 1 || skill > 7) return "";
  return kSkillNames[kind][skill - 1];
}

TGraphicBox SkillListBox(const TBattleUnit& u) {
  TGraphicBox box;
  const int32_t count = SkillCount(u.Kind);
  // On a panel of its own with light items: the units under it do not show
  // through its lines.
  box.Init(uint8_t(ScreenWidth / 16 - 10), 23, 12, Rgb(255, 255, 192), Rgb(40, 0, 96), Rgb(220, 210, 180),
           uint8_t(count), 0, 0);
  box.SetStyle(2);
  for (int32_t i = 1; i <= count; ++i) box.SetItem(uint8_t(i), Cp949FromUtf8(SkillName(u.Kind, i)));
  return box;
}

void ResetBattleInput() {
  ResetRingRecords();
  WalkStepOpen = false;
  LastChooserKey = 0;
  BattleWaiting = TBattleWait::None;
  BattleRingOpen = nullptr;
  BattleCellCursorX = BattleCellCursorY = 0;
  BattleListSelected = 0;
  BattleListShown = nullptr;
  MouseArmed = 0;
  BothButtonsEndTurn = false;
}

}  // namespace ost
