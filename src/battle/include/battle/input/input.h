// The hero's input in battle: the ring menus, the grid choosers, the skill
// list over the battle screen and the mouse latch they share. Every loop here
// draws the battle each pass, presents its own frame and ends when the game
// is closing.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/draw/pointer.h"
#include "battle/rules/lineup.h"

namespace ost {

class TActionChooser;
class TBattleUnit;
struct TGraphicBox;

// Ring answers besides an offset 0..n-1.
constexpr int32_t kRingEndTurn = -1;
constexpr int32_t kRingCancel = -2;
constexpr int kRingMaxEntries = 10;

// Battle sound entries the choosers play (indices into BattleSounds).
constexpr int kSoundSprinkle = 9, kSoundPyut = 10, kSoundVault = 12;

// A ring of entries around a centre that turns to bring one entry on top.
struct TRingMenu {
  uint8_t Style = 0;  // 0: pictures change with the place; 1: first picture always
  int32_t CenterX = 0, CenterY = 0;  // world coordinates
  int32_t Count = 1;                 // 1..10
  int32_t Stride = 0;                // image distance between an entry's pictures
  std::array<uint16_t, kRingMaxEntries> Images{};
  int32_t Start = 0;
  int32_t RadiusX = 50, RadiusY = 50;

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

// The hero's grid choosers. The facing after a move returns its last key
// (8, 13, 27 or 32); the range chooser puts its cell in x, y and returns the
// key that ended it (13 chosen, 27 backed out, 32 end of turn); SelectCell
// takes any cell and leaves its key in LastChooserKey; SelectTargetUnit
// gives the unit picked, -1 when backed out or nobody is there.
int32_t ChooseFacing(TBattleUnit& u);
int32_t ChooseCellInRange(TBattleUnit& u, int32_t& x, int32_t& y, int32_t range);
void SelectCell(TBattleUnit& u, int32_t& x, int32_t& y);
int32_t SelectTargetUnit(TBattleUnit& u);
// The hero's action ring and the action it starts: 13 when an item ran, 27
// when the ring was left (Mode 2).
int32_t ActionMenu(TBattleUnit& u);

// The hero's answers to an action's questions, each chosen on the grid.
TActionChooser& HeroActionChooser();
// A curse's target: a cell within reach holding a unit, asked again on an
// empty one; 0 when the player backs out or the game is closing.
int32_t ChooseCurseTarget(TBattleUnit& caster);
// The rune ring: the rune 1..8 to add, 0 when none may be added or the ring
// was left.
int32_t ChooseRune(TBattleUnit& u);
// The chant ring (add, clear, cast) and for an add the rune ring, then the
// chant's rule; a hero whose rune a seal refused is offered the ring again.
void ChantFromRings(TBattleUnit& u, int32_t sx, int32_t sy);

// The ring of a unit: style 0 around its head, radii 50, images first + s.
int32_t RingMenu(TBattleUnit& unit, int32_t n, int32_t stride, uint16_t first, int32_t start);
int32_t RunRingMenu(TRingMenu& ring);
// The stance ring of a hero planning its stances: a kind 1..3,
// kStancePlanEnd (also without a ring when the list is full) or
// kStancePlanCancel, to hand to PlanAfterMotion.
int32_t ChooseStance(TBattleUnit& unit);
void DrawRingMenu(TRingMenu& ring);

// One step of a hero's turn, each battle frame: one gesture (a click or a
// key) of the walk step, the facing chooser or the action ring. With no
// enemy left the battle is won (EndCode 27, Result 1) and nothing is read.
// Returns the code of the gesture (0 none).
int32_t TakeHeroTurn(TBattleUnit& unit);

// The mouse latch: the buttons pressed, read only while BattleState.MouseArmed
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

// The list loop over the battle screen: the chosen item, 0 when backed out.
int32_t RunGraphicBox(TGraphicBox& box, int32_t start);

// The skills of a hero kind 0..7 (UTF-8 names; kind 7's are empty).
int32_t SkillCount(int32_t kind);
const char* SkillName(int32_t kind, int32_t skill);
// The skill list of u's kind as the action ring's skill entry shows it.
TGraphicBox SkillListBox(const TBattleUnit& u);

// The portrait ring on start cell (x, y) over the kinds offered (0..7, in
// kind order): the kind chosen and taken (TakeHeroKind). One kind is taken
// without a ring; a refused pick brings the ring back with the same
// portrait on top; -1 when no offered kind can be taken any more (the ring
// would only ever refuse) or the game is closing.
int32_t ChooseHeroKind(int32_t x, int32_t y, const std::vector<int>& offered);
// Makes min(count, 5) heroes from the kinds 0..7 of mask: the camera pans to
// each start cell, the kind is chosen there by the portrait ring and the
// new hero's statistics stand until a key or a mouse button. With
// HeroChooser set (tests, automatic runs) that picks each kind instead
// (-1: the next acceptable kind in order) and no statistics wait.
void ChooseHeroes(int32_t count, int32_t mask);
extern std::function<int(int hero, const std::vector<int>& offered)> HeroChooser;

// The hero input being read now, for automatic players: a key pressed while
// it is set reaches that loop (and not the turn's own key read, which skips
// keys outside choosing a move). Each loop sets it for as long as it runs.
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
