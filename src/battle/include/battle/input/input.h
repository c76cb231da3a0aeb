// The hero's input in battle: the answerer of the heroes' decisions
// (rules/decision.h) and the choosers it runs, the ring menus, the grid
// choosers, the skill list over the battle screen and the mouse latch they
// share. Every chooser is a step of the battle (rules/task.h): it hands out
// its frames, shows what it draws over them (rules/shown.h) and ends when
// the game is closing.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/draw/pointer.h"
#include "battle/rules/decision.h"
#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;
struct TGraphicBox;

constexpr int kRingMaxEntries = 10;

// Battle sound entries the choosers play (indices into BattleSounds).
constexpr int kSoundSprinkle = 9, kSoundPyut = 10, kSoundVault = 12;

// The hero's side answers every decision asked of it here, as the player
// chooses: a gesture at once (this frame's click or key), the rest by their
// choosers, frame by frame. The scene installs it for the heroes.
TBattleTask<TAnswer> AnswerHero(const TDecision& d);

// A ring of entries around a centre that turns to bring one entry on top.
struct TRingMenu {
  uint8_t Style = 0;  // 0: pictures change with the place; 1: first picture always
  int32_t CenterX = 0, CenterY = 0;  // world coordinates
  int32_t Count = 1;                 // 1..10
  int32_t Stride = 0;                // image distance between an entry's pictures
  std::array<uint16_t, kRingMaxEntries> Images{};
  int32_t Start = 0;
  int32_t RadiusX = 50, RadiusY = 50;
  // The unit the action ring's strike would hit (0 none): lit, and shown
  // through the entries that lie over it.
  int32_t Reached = 0;
  // Names of the entries (code page 949; empty: none): the one the keys or
  // the pointer would take is named under its picture.
  std::array<std::string, kRingMaxEntries> Names{};

  // Running state.
  int32_t Offset = 0;                          // entry s stands at place (Offset + s) mod n
  std::array<int32_t, kRingMaxEntries> Angles{};  // angle of each place, degrees
  int32_t Hover = -1;                          // entry under the pointer, -1 none
};

// Entries and places: the entry on top (place 0) at offset c, the place of an
// entry, and the offset that brings an entry on top (n for entry 0, as a click
// gives it; reduce it with RingReduce).
int32_t RingEntryOnTop(int32_t offset, int32_t n);
int32_t RingPlaceOf(int32_t entry, int32_t offset, int32_t n);
int32_t RingOffsetFor(int32_t entry, int32_t n);
int32_t RingReduce(int32_t offset, int32_t n);
// The picture of entry s standing at place p.
uint16_t RingPicture(const TRingMenu& ring, int32_t s, int32_t p);
// The point of a place at an angle.
void RingPoint(const TRingMenu& ring, int32_t angle, int32_t& x, int32_t& y);
// Frames of a turn: step = 360 div n, frames = step div 15 (at least 1).
int32_t RingTurnFrames(int32_t n);
// Angle of place p at frame f of a turn on (left, key 37) or back (right, 39).
int32_t RingTurnAngle(int32_t n, int32_t p, int32_t f, bool left);

// The ring's answer: an offset 0..n-1 (the entry a click took, or the one
// on top for Enter), kRingEndTurn (Space, both buttons, the end-turn
// button) or kRingCancel (Esc, Backspace, End, the right button, the game
// closing). Each frame draws the battle with the entries over it.
TBattleTask<int32_t> RunRingMenu(TRingMenu& ring);
// One frame of the ring: the battle, the entries, the actor's points label.
TBattleTask<> DrawRingMenu(TRingMenu& ring);
// The ring of a unit: style 0 around its head, radii 50, images first + s;
// reached: the unit its strike would hit (TRingMenu::Reached).
TBattleTask<int32_t> RingMenu(TBattleUnit& unit, int32_t n, int32_t stride, uint16_t first, int32_t start,
                              int32_t reached = 0);
// The stance ring of a hero planning its stances: a kind 1..3,
// kStancePlanEnd (also without a ring when the list is full) or
// kStancePlanCancel. The ring opens on the stance chosen last.
TBattleTask<int32_t> ChooseStance(TBattleUnit& unit);
// The offset of the ring open now (of the last one once it has closed), as
// its entries stand: what an automatic player turns.
int32_t BattleRingOffset();
// The offset a unit's action ring and stance ring open at: where the last
// one closed for that unit (the stance ring: where it chose a stance), 0
// again from each line-up's first hero on. A unit number outside 1..20 has
// a slot of its own that nothing reads.
int32_t& ActionRingOffsetOf(int32_t unit);
int32_t& StanceRingOffsetOf(int32_t unit);
// Puts the input's records back as the program starts them (every ring
// opens at offset 0).
void ResetBattleInput();

// The hero's grid choosers. The facing after a move answers the key that
// ended it (8, 13, 27 or 32) in Value and the facing chosen in X; the range
// chooser and the any-cell chooser answer the key that ended them (13
// chosen, 27 backed out or the game closing, 32 Space or both buttons, 8
// back) and the cell in X, Y, and leave the key in LastChooserKey;
// SelectTargetUnit gives the unit picked, -1 when backed out or nobody is
// there. Both buttons also end the turn: the hero's answer to the question
// says so (TAnswer::EndsTurn), and the rules end it.
TBattleTask<TAnswer> ChooseFacing(const TBattleUnit& u);
TBattleTask<TAnswer> ChooseCellInRange(TBattleUnit& u, int32_t range);
TBattleTask<TAnswer> SelectCell(const TBattleUnit& u);
TBattleTask<int32_t> SelectTargetUnit(TBattleUnit& u);
// The unit on a cell within range, asked again (from the unit's own cell)
// while takes refuses it; 0 when the player backs out or the game closes
// (looked at before each question, or after each answer).
enum class TClosing : uint8_t { BeforeAsking, AfterAnswer };
TBattleTask<int32_t> AskUnit(TBattleUnit& u, int32_t range, TClosing closing, std::function<bool(int32_t)> takes);
// A curse's target: a cell within reach holding a unit, asked again on an
// empty one; 0 when the player backs out or the game is closing.
TBattleTask<int32_t> ChooseCurseTarget(TBattleUnit& caster);

// The mouse latch: the buttons pressed, read only while the latch is armed
// is set; a press clears it and a reading without one sets it again.
uint8_t ArmedMouseButtons();
// The pointer in world coordinates (false without a mouse), and whether a
// screen point lies on the end-turn button.
bool ChooserPointer(int32_t& x, int32_t& y);
bool OnEndTurnButton(int32_t screen_x, int32_t screen_y);

// True once the game is closing.
bool InputClosing();

// The key (8, 13, 27 or 32) that ended the last grid chooser; 27 also when the
// game closed or the chooser had nothing to offer.
extern int32_t LastChooserKey;

// The list loop over the battle screen (the box drawn over each frame,
// draw/list_shown.h): the chosen item, 0 when backed out.
TBattleTask<int32_t> RunGraphicBox(TGraphicBox& box, int32_t start);
// Frames of nothing but waiting: until no key is queued and no button is
// held (the keys are dropped).
TBattleTask<> WaitForQuietInput();

// The skill names of a hero kind 0..7 (UTF-8; kind 7's are empty; how many
// there are: SkillCount, actions/skills.h).
const char* SkillName(int32_t kind, int32_t skill);
// The skill list of u's kind as the action ring's skill entry shows it.
TGraphicBox SkillListBox(const TBattleUnit& u);

// The portrait ring on start cell (x, y) over the kinds offered (0..7, in
// kind order): the kind chosen and taken (TakeHeroKind). One kind is taken
// without a ring; a refused pick brings the ring back with the same
// portrait on top; -1 when no offered kind can be taken any more (the ring
// would only ever refuse) or the game is closing.
TBattleTask<int32_t> ChooseHeroKind(int32_t x, int32_t y, std::vector<int> offered);
// With HeroChooser set (tests, automatic runs) the line-up's kinds are
// picked by it at once (-1: the next acceptable kind in order) and no
// statistics wait.
extern std::function<int(int hero, const std::vector<int>& offered)> HeroChooser;

// The hero input being read now, for automatic players: a key pressed while
// it is set reaches that chooser (and not the turn's own gesture, which skips
// keys outside choosing a move). Each chooser sets it for as long as it runs.
enum class TBattleWait : uint8_t { None, Facing, Ring, Cell, List };
inline TBattleWait BattleWaiting = TBattleWait::None;
// While a ring runs, that ring (its entries: count and first image tell the
// action ring from the stance, chant and rune rings); null otherwise. While
// a grid chooser runs, its cursor cell.
inline const TRingMenu* BattleRingOpen = nullptr;
inline int32_t BattleCellCursorX = 0, BattleCellCursorY = 0;
// While the list loop runs, the item selected (1..count).
inline int32_t BattleListSelected = 0;
struct TBattleWaitScope {
  explicit TBattleWaitScope(TBattleWait w) : Saved(BattleWaiting) { BattleWaiting = w; }
  ~TBattleWaitScope() { BattleWaiting = Saved; }
  TBattleWaitScope(const TBattleWaitScope&) = delete;
  TBattleWaitScope& operator=(const TBattleWaitScope&) = delete;
  TBattleWait Saved;
};

}  // namespace ost
