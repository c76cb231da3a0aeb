// Rune magic: the chant's price and seals, the incantations, spell codes,
// floor marks and the magic damage rule, the spell and curse tables, the
// statuses (laying, removing, and the small checks the strikes and reactions
// make), the effect lines of the lightning, and the enemy's rune plans.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;

constexpr int kRuneKinds = 8;        // runes 0..7
constexpr int32_t kRunePlaceholder = 9;  // the rune being chanted, shown until it answers

// Floor marks (layer 4 of the battle map).
enum : uint8_t {
  kMarkNone = 0,
  kMarkFireSilence = 1,    // seals rune 0
  kMarkEarthSilence = 2,   // seals rune 1
  kMarkWaterSilence = 3,   // seals rune 3
  kMarkWindSilence = 4,    // seals rune 2
  kMarkElementSilence = 5, // seals runes 0..3
  kMarkDawnBarrier = 6,    // seals every rune; magic received is 0
  kMarkFullMoon = 7,       // magic received is tripled
  kMarkDespair = 8,        // leaving costs 9 action points
  kMarkCrimson = 9,        // entering burns
  kMarkDarkNight = 10,     // no effect of its own
  kMarkStormEye = 11,      // runes and casts cost 7; magic damage heals by half
};

// Status kinds.
enum : uint8_t {
  kStatusPoison = 1,
  kStatusAPDrain = 2,
  kStatusWeaponSkillCut = 3,
  kStatusMovementCut = 4,
  kStatusReflexCut = 5,
  kStatusDefenceCut = 6,
  kStatusCheckBlock = 7,
  kStatusCounterBlock = 8,
  kStatusDefendBlock = 9,
  kStatusParalysis = 10,
  kStatusDeathBlast = 11,
  kStatusDrainLink = 12,
  kStatusStun = 13,
};
constexpr uint16_t kCurseIcon = 1127;

// Battle sound entries (of BattleSounds) the magic plays; played with the
// frame shown next (rules/shown.h).
enum class TMagicSound : int { Hit = 0, Pang = 1, Chant = 3, Spell = 4, Firework = 8, Sparkle = 9,
                               Zee = 13 };
void PlayMagicSound(TMagicSound sound);

// --- Chanting -------------------------------------------------------------

// The chant's actions (TBattleUnit::ChantRune).
enum : int32_t { kChantAdd = 1, kChantClear = 2, kChantCast = 3 };
// The action points a rune and a cast cost on a cell with this mark.
int32_t RunePrice(uint8_t mark);
// The rune kinds the unit may add to its chant now, min(RuneLevel, 8); 0
// when it cannot pay the price on its cell or the chant holds ten runes.
int32_t RunesOffered(const TBattleUnit& u);
// Whether the mark of the caster's cell refuses the rune.
bool RuneSealed(uint8_t mark, int32_t rune);
// The three lines (code page 949) spoken while rune 0..7 is chanted; empty
// lines for any other value.
const std::array<std::string, 3>& IncantationLines(int32_t rune);
// The grey of an incantation line d ticks after it first shows (RGB565),
// white from 128 ticks on.
uint16_t IncantationColour(int32_t d);
// The refusal spoken when a rune is sealed (code page 949).
const std::string& RefusalLine();

// --- Spells ---------------------------------------------------------------

// '1' + rune for each rune of the chant (1..count); empty when a rune is
// above 7. The count is held to 0..10.
std::string SpellCodeOf(const TBattleUnit& u);
std::string SpellCode(const uint8_t* runes, int32_t count);

enum class TSpellTarget : uint8_t { None, Cell, Unit };
struct TSpellInfo {
  const char* Code;
  const char* Name;   // UTF-8 here, shown in code page 949
  const char* Line;
  TSpellTarget Target;
  int32_t Range;      // unit spells
  uint8_t Mark;       // floor-mark spells: the mark laid (0 for the clearing)
  bool MarkSpell;
};
// The spell of a code, or null when the code is none.
const TSpellInfo* FindSpell(const std::string& code);
// The curse codes, the removals included.
bool IsCurseCode(const std::string& code);
// Whether unit n may take the unit spell s: a unit, and not the acting one
// unless s is the heal ("42").
bool TakesUnitSpell(const TSpellInfo& s, int32_t n);

// Magic damage d dealt to u: d * (100 - resistance) div 100 with the
// resistance held to 0..100, then the mark under u: dawn barrier 0, full moon
// three times, storm eye a heal of half (heal: half the heal instead).
int32_t MagicDamage(const TBattleUnit& u, int32_t d, bool heal = false);
// The amount resisted only (no mark).
int32_t ResistedDamage(int32_t d, int32_t resistance);
// Takes d from u's HP and adds it to the damage to show.
void DealMagic(TBattleUnit& u, int32_t d);
// The lightning's bonus: above 160 gains 200, then above 100 gains 100.
int32_t LightningBoost(int32_t d);

// Effect sprites every 5 pixels along a line of the battle view (the first
// point left out): additive glow (A) or darkening (B). A full effect table
// leaves points out.
void EffectLineA(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t image);
void EffectLineB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t image);

// --- Curses and statuses ---------------------------------------------------

// The reach of a curse's target from its caster (any unit, the caster too).
constexpr int32_t kCurseRange = 7;
// The caster speaks the words of the curse of code for 1.5 seconds, its name
// above; false (nothing said) when code is no curse. Its target is chosen
// after them and handed to TBattleUnit::CastCurse.
TBattleTask<bool> AnnounceCurse(TBattleUnit& caster, const std::string& code);

// Records one status laid by caster on target (1..20, present): the
// seventeenth kills instead (HP -1, count stays 16); a cut of a statistic
// takes at most what it holds and records what it took. Nothing for a
// target off the table or an empty slot.
void AddCurse(const TBattleUnit& caster, int32_t target, uint8_t kind, int32_t amount,
              uint16_t icon = kCurseIcon);
// Undoes the newest status (a cut gives its points back); nothing without.
void RemoveLastStatus(TBattleUnit& u);
// Undoes every status, newest first.
void RemoveAllStatuses(TBattleUnit& u);
// How many statuses of a kind the unit holds.
int32_t CountStatus(const TBattleUnit& u, uint8_t kind);

// In a Check reaction: a Check block makes the holder speak for 1.5 seconds
// and the reaction fails (true).
TBattleTask<bool> CheckBlockedByStatus(TBattleUnit& reactor);

// --- The blast and the shaking block ------------------------------------------

// The units on the 3 x 3 block around (cx, cy) shake in their hit pose for
// 16 frames; then strike runs for each.
TBattleTask<> ShakeBlock(int32_t cx, int32_t cy, std::function<void(TBattleUnit&)> strike);
// The death blast of a unit that fell on (x, y) carrying it: sparks on the
// 3 x 3 block, the firework, and every unit on the block (both sides alike;
// the fallen one has left its cell) shakes and takes magic of amount plus
// 0..29.
TBattleTask<> Explode(int32_t x, int32_t y, int32_t amount);

// --- Enemy rune plans -------------------------------------------------------

enum class TPlanTarget : uint8_t { HeroTarget, HeroTarget2, AllyToHeal, AreaCenter, AreaCenter2,
                                   HeroCell, OwnCell, Self };
struct TRunePlan {
  const char* Code;  // the digits added, in order; null: no plan
  TPlanTarget Target;
};
// The plan of a caster kind (9, 2, 10, 14) for a roll 1..100; a cursed
// caster of kind 2, 10 or 14 lifts its last curse first ("45" on itself).
// Code null for other kinds and rolls.
TRunePlan RunePlanFor(uint8_t kind, int32_t roll, int32_t status_count);
// The target of a plan from the acting unit's point of view: a unit number,
// a cell 100 x + y, or -1 when nothing qualified.
int32_t RunePlanTarget(const TBattleUnit& u, TPlanTarget target);

}  // namespace ost
