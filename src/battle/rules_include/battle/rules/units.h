// Battle units: 1..5 heroes, 6..20 enemies; a unit's number is its index in
// BattleUnits. A unit is made from the base image of its kind, which decides
// its names, its image bank, its base statistics and its level's fixed values.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/rules/image_sizes.h"
#include "battle/rules/task.h"

namespace ost {

constexpr int kMaxBattleUnits = 20;
constexpr int kMaxHeroes = 5;
constexpr int kUnitKinds = 15;      // kinds 0..14 (7 and 8 have no bank)
constexpr int kAuraParticles = 50;
constexpr int kMaxStatuses = 16;
constexpr int kMaxRunes = 10;
constexpr int kMaxStances = 8;
constexpr int32_t kMaxUnitLevel = 99;  // levels from outside are clamped to 1..99

// Modes (what the unit is doing; also its pose).
enum : uint8_t {
  kModeIdle = 1,
  kModeChoosingMove = 2,
  kModeEnemyTurn = 3,
  kModeMoving = 4,
  kModeActionMenu = 5,
  kModeWaiting = 6,
  kModeFixedImage = 7,
};

// Stance kinds.
enum : uint8_t { kStanceCheck = 1, kStanceCounter = 2, kStanceDefend = 3, kStanceStepDodge = 4 };

// Facings: 0 faces +Y, 4 +X, 8 -Y, 12 -X.
enum : int32_t { kFacingPlusY = 0, kFacingPlusX = 4, kFacingMinusY = 8, kFacingMinusX = 12 };

// What a unit shows is data here: its cell, facing, mode and the image entry
// of its pose with that entry's size. Where it stands off its cell is what
// the rules show of it (BattleShown().Offset, rules/shown.h); the animation
// it plays, its aura's sparks and the arrows' walk target are the view's
// (draw/look.h), handed out by the rules as they start them.
class TBattleUnit {
 public:
  virtual ~TBattleUnit() = default;
  // Constructor: a unit of the kind of base_image on cell (x, y), written
  // into the occupancy layer, at a level the kind chooses.
  void Init(int32_t number, int32_t x, int32_t y, int32_t facing, uint16_t base_image);
  // The kind's base values (called by Init).
  void InitStats(uint8_t action_power, uint8_t movement, uint8_t defence);
  // The level and what follows from it; 0 lets the kind choose. Other levels
  // are clamped to 1..kMaxUnitLevel so that no byte statistic wraps.
  void InitLevel(int32_t level);

  // The curse of code laid on the target chosen after its words
  // (AnnounceCurse, battle/rules/magic.h); a target that is no unit: nothing.
  // The unit's other actions are battle/actions/ (unit_actions.h).
  TBattleTask<> CastCurse(int32_t sx, int32_t sy, int32_t target, const std::string& code);

  // Alive: not dead and HP of 0 or more. Every "side wiped out" test, the
  // turn order, the scorers and every heal go by this.
  bool IsAlive() const { return !Dead && HP >= 0; }

  // The turn (rules/turn.cpp): start (statuses act, their damage shows),
  // restart.
  TBattleTask<> BeginTurn();
  void RestartTurn();
  // The row of line i (from 1) of the planned stances under the side
  // panel's "after motion" title, for a unit anchored at row anchor_y. The
  // lines stand 18 rows apart: Hangul glyphs are 16 rows tall, with the
  // outline's row above and below.
  static int32_t StanceLineY(int32_t anchor_y, int32_t line) { return anchor_y - 120 + 18 * line; }
  // The column of that title and those lines.
  static int32_t StanceColumnX(int32_t anchor_x) { return anchor_x + 180; }

  // Name, one blank, surname (the blank even when the surname is empty).
  std::string GetFullName() const;
  // Starts the chanting aura: Chanting set, AuraStrength := strength, and
  // the sparks handed out to the view (TShownAura): a chant that goes on
  // keeps the sparks it has, a new one starts them from where the unit is
  // shown standing.
  void StartAura(int32_t strength);
  // Releases the aura sparks (the chant ended).
  void ReleaseParticles();

  void SetAP(int32_t v) { AP = v; }
  int32_t GetAP() const { return AP; }
  void SetAgility(int32_t v) { Agility = v; Wait = v; }
  int32_t GetAgility() const { return Agility; }
  void SetWait(int32_t v) { Wait = v; }
  int32_t GetWait() const { return Wait; }
  void SetMode(uint8_t m) { Mode = m; }
  uint8_t GetMode() const { return Mode; }
  // The foot point on screen as the unit is shown (its cell's point and the
  // offset the rules show it at), and the sprite's left and top edges.
  int32_t AnchorX() const;
  int32_t AnchorY() const;
  int32_t ScreenLeft() const { return AnchorX() - LastColumn / 2; }
  int32_t ScreenTop() const { return AnchorY() - LastRow; }
  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  int32_t GetFacing() const { return Facing; }
  void SetFacing(int32_t facing) { Facing = facing; }

  // Shows entry n of the image table (n outside 1..kMaxBattleImages counts
  // as 1): ShownImage := n with the entry's size (battle/rules/image_sizes.h);
  // an empty entry leaves the unit as it is. Virtual so that a test can make
  // it fail.
  virtual void SetImage(uint16_t n);
  uint16_t Width() const { return LastColumn; }
  uint16_t Height() const { return LastRow; }
  // The image the unit shows now: ImageNo while it is held, else the pose of
  // its mode and facing (a walking unit's with the walk's picture 0..3 that
  // the view shows, 0 for the rules' own).
  uint16_t PoseImage(int32_t walk_frame = 0) const;
  // A living unit shows PoseImage (ImageNo is kept: poses count from it); a
  // dead one is left as it is. Every battle frame handed out takes the pose
  // of the units on the grid (rules/flow.h), as the frame shows them.
  void TakePose();
  // An animation of frames images from image, ticks frames each, handed out
  // to the view (TShownAnimation) as it starts; frames 0 stops the one there
  // is. The unit's own image stays what it was: the view plays it over.
  void ShowAnimation(uint16_t image, int32_t frames, int32_t ticks) const;

  // Reaction stances (rules/stances.cpp): planning with the choice made
  // before (a kind 1..3, kStancePlanEnd or kStancePlanCancel; a full list
  // ends the planning whatever the choice); a stance pushed by a skill chain
  // or the enemy turn (kind 1..4). StancesFull: the list holds StanceLimit.
  TBattleTask<> PlanAfterMotion(int32_t sx, int32_t sy, int32_t choice);
  bool StancesFull() const;
  TBattleTask<> SkillAfterMotion(int32_t sx, int32_t sy, int32_t kind);
  // The stance list: a push onto a full list (8) is ignored (false); the
  // active stance is the oldest entry, kind 0 when the list is empty.
  bool PushStance(uint8_t kind);
  uint8_t ActiveStance() const;
  uint8_t ActiveStanceFrames() const;
  uint16_t ActiveStanceImage() const;
  void SetActiveStance(uint8_t kind);  // 0 cancels it; nothing on an empty list
  void UseStance();                    // the active stance is used up
  void CommitStances();                // the live list into the committed copy
  // Skill-chain rules: pay AP while AttackActions <= Level; turn by delta
  // (a multiple of 4, mod 16).
  void SpendAP(int32_t cost);
  void TurnBy(int32_t delta);

  int32_t TurnStartX = 0, TurnStartY = 0, TurnStartFacing = 0;
  int32_t TargetDX = 0, TargetDY = 0;
  int32_t AP = 0;
  uint8_t Chanting = 0;
  uint8_t Glowing = 0;
  uint8_t Planning = 0;
  int32_t AuraStrength = 0;
  int32_t Wait = 0;
  uint8_t MoveAllowance = 0;
  uint8_t ActionPower = 0;
  uint8_t MovementLeft = 0;
  std::string ClassTitle;
  int32_t Level = 0;
  int32_t MaxHP = 0;
  int32_t Agility = 0;
  uint8_t Movement = 0;
  int32_t ArmourWeight = 0;
  int32_t Strength = 0;
  uint8_t RuneLevel = 0;
  int32_t Resistance = 0;
  int32_t Defence = 0, Reflexes = 0, WeaponSkill = 0;
  int32_t StrengthBonus = 0;
  int32_t HP = 0;
  int32_t Pending = 0;
  uint8_t Dead = 0;
  uint8_t StopWalking = 0;
  uint8_t Exhausted = 0;
  int32_t ComboHits = 0;
  int32_t StatusCount = 0;
  // Lists are 1-based: entry 0 is not used.
  std::array<uint8_t, kMaxStatuses + 1> StatusSource{};
  std::array<uint8_t, kMaxStatuses + 1> StatusKind{};
  std::array<int32_t, kMaxStatuses + 1> StatusAmount{};
  std::array<uint16_t, kMaxStatuses + 1> StatusIcon{};
  std::array<uint8_t, kMaxRunes + 1> Runes{};
  int32_t RuneCount = 0;
  int32_t StanceCount = 0;
  std::array<uint8_t, kMaxStances + 1> StanceKinds{};
  int32_t Fatigue = 0;
  std::array<uint8_t, kMaxStances + 1> StanceFrames{};
  std::array<uint8_t, kMaxStances + 1> StanceVariants{};
  int32_t SavedStanceCount = 0;
  std::array<uint8_t, kMaxStances + 1> SavedStanceKinds{};
  std::array<uint8_t, kMaxStances + 1> SavedStanceFrames{};
  std::array<uint8_t, kMaxStances + 1> SavedStanceVariants{};
  uint8_t Kind = 0;
  std::string Name;     // at most 30 bytes
  std::string Surname;  // at most 31 bytes; may be empty
  int32_t StartX = 0, StartY = 0;
  uint8_t StanceLimit = 0;
  int32_t AIRoll = 0;
  std::array<uint16_t, kMaxStances + 1> StanceImages{};
  std::array<uint16_t, kMaxStances + 1> SavedStanceImages{};
  uint8_t Mode = 0;
  // The unit shows ImageNo as it is, whatever its mode (a frame of an
  // exchange holds it).
  bool ImageHeld = false;
  int32_t AttackActions = 0;

  uint16_t ImageNo = 0;     // entry shown (the first of an animation)
  uint16_t ShownImage = 0;  // the entry of the image table shown now; 0: none
  uint16_t LastColumn = 0;  // its pixel width - 1
  uint16_t LastRow = 0;     // its pixel height - 1
  int32_t Id = 0;           // unit number
  uint32_t Made = 0;        // which making of a unit this is (the view tells a unit made anew by it)
  int32_t X = 0, Y = 0;     // cell
  int32_t Facing = 0;       // 0, 4, 8 or 12
};

extern std::unique_ptr<TBattleUnit> BattleUnits[kMaxBattleUnits + 1];  // entry 0 stays empty

// Makes unit number (1..20) in its entry, releasing any unit held there;
// null for a number off the table.
TBattleUnit* CreateBattleUnit(int32_t number, int32_t x, int32_t y, int32_t facing,
                              uint16_t base_image);
void ReleaseBattleUnit(int32_t number);

// The kind roster.
struct TUnitKind {
  uint16_t BaseImage;        // 1 for the kinds without a bank (never created)
  const char* Bank;          // null: no bank
  uint16_t FirstImage, LastImage;  // the bank's entries of the image table
  const char* Name;          // UTF-8 here; the unit holds code page 949
  const char* Surname;
  const char* ClassTitle;
  int32_t Agility;           // before the level
  int32_t AgilityRandom;     // + Random(this) when above 0
  uint8_t ActionPower;       // before the level
  uint8_t Movement;          // before the level
  uint8_t StanceFrames;      // the first (Counter) stance's frames and image
  uint16_t StanceImage;
  // Fixed values of the level; -1 keeps what the level rule drew.
  int32_t Strength, RuneLevel, Resistance, Defence, Reflexes, HeroWeaponSkill;
  int32_t StrengthBonus;
  bool FixedLevel;           // level 5 when none is given; else 1 + Random(7)
};
extern const TUnitKind UnitKinds[kUnitKinds];
// Base image of each kind (kinds 7 and 8: 1).
extern const uint16_t BaseImages[kUnitKinds];
// The kind made from a base image; -1 for one that is none of the roster's.
int KindOfBaseImage(uint16_t base_image);
// Kinds that can fight: 0..6 and 9..14.
bool KindHasBank(int kind);

}  // namespace ost
