// The heroes' line-up: the kinds still offered, taking a kind (its images
// load now), making room on a hero's start cell and placing the hero, and
// the line-up's flow, which asks each hero's kind of the heroes' side.
#pragma once
#include <cstdint>
#include <vector>

#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;

// The hero start cells 1..5 (entry 0 unused).
inline constexpr int32_t kHeroStartCells[6][2] = {{0, 0}, {7, 8}, {8, 4}, {7, 2}, {8, 6}, {6, 5}};
bool IsHeroStartCell(int32_t x, int32_t y);
// Marks the start cells of min(count, 5) heroes in the move-range layer.
void MarkHeroStartCells(int32_t count);
// The kinds 0..7 of mask not taken yet (taken indexed by kind), in kind order.
std::vector<int> OfferedHeroKinds(int32_t mask, const std::vector<bool>& taken);

// A pick of hero kind k is taken only when its images load now: kinds 0..6
// with a bank file that is not in memory yet (a kind already fighting on
// the enemy side is refused). HeroKindLoadable tells whether that can be
// so, reading nothing; TakeHeroKind loads the bank and tells whether the
// pick is taken (a bank without the kind's base picture is refused too).
// The banks are read and asked after through the installed banks
// (rules/banks.h): without them no kind is taken.
bool HeroKindLoadable(int32_t kind);
bool TakeHeroKind(int32_t kind);
// The kind wanted when it is offered and taken, else the first offered kind
// that is taken; -1 when none is.
int32_t TakeHeroKindOrNext(int32_t want, const std::vector<int>& offered);
// A unit other than hero on (x, y) moves to the nearest free cell that is no
// hero's start cell; false when it cannot.
bool ClearHeroStartCell(int32_t x, int32_t y, int32_t hero);
// Hero 1..5 of a taken kind 0..7 on its start cell (made room for first),
// facing the enemies; null when it cannot be made.
TBattleUnit* PlaceHero(int32_t hero, int32_t kind);

// The heroes' line-up before the first turn: min(count, 5) heroes of the
// kinds of mask, each on its start cell, the camera panning from one cell to
// the next. Each hero's kind is asked (HeroKind: Hero, Offered); an answer
// below 0 ends the line-up; a kind the answerer took (TakeHeroKind) stands,
// any other goes through TakeHeroKindOrNext. Once a hero stands, StatsSeen
// is asked (Unit the hero) while its statistics show. The start cells'
// marks are cleared at the end.
TBattleTask<> LineUpHeroes(int32_t count, int32_t mask);

}  // namespace ost
