// The roster of a battle: enemies from the request's groups (preset cells,
// cells drawn at random, or a random battle made up here), then the heroes,
// each of a kind asked for before it is placed (the line-up's flow).
#include <algorithm>

#include "battle/rules/grid.h"
#include "battle/rules/lineup.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/banks.h"
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/showing.h"
#include "platform/random.h"
#include "platform/files.h"

namespace ost {

const int32_t HeroStartCells[6][2] = {{0, 0}, {7, 8}, {8, 4}, {7, 2}, {8, 6}, {6, 5}};

namespace {

constexpr int kMaxGroupUnits = 10;
// Enemies are drawn in columns 1..5, rows 1..8.
constexpr int kEnemyColumns = 5, kEnemyRows = 8;
// Draws before a placement falls back to scanning the cells in order.
constexpr int kPlacementDraws = 400;

bool IsHeroStart(int32_t x, int32_t y) {
  for (int i = 1; i <= kMaxHeroes; ++i)
    if (HeroStartCells[i][0] == x && HeroStartCells[i][1] == y) return true;
  return false;
}

// A cell of the enemies' columns and rows that satisfies ok: drawn at random,
// then scanned (the enemies' block first, then the whole grid). False when
// no cell qualifies.
template <typename Ok>
bool DrawCell(Ok ok, int32_t& x, int32_t& y) {
  for (int k = 0; k < kPlacementDraws; ++k) {
    const int32_t cx = plat::Random(kEnemyColumns) + 1, cy = plat::Random(kEnemyRows) + 1;
    if (ok(cx, cy)) {
      x = cx;
      y = cy;
      return true;
    }
  }
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t cx = 1; cx <= (pass ? kBattleGridSize : kEnemyColumns); ++cx)
      for (int32_t cy = 1; cy <= (pass ? kBattleGridSize : kEnemyRows); ++cy)
        if (ok(cx, cy)) {
          x = cx;
          y = cy;
          return true;
        }
  return false;
}

// The kind the last TakeHeroKind took while a hero's kind was asked (the
// answerer's own pick, taken already); -1 none.
int32_t g_kind_taken = -1;

bool OccupancyFree(int32_t x, int32_t y) {
  return BattleMap->GetCell(kBattleLayerOccupancy, x, y) == 0;
}

}  // namespace

bool EnemyCellAllowed(int32_t x, int32_t y) {
  return BattleMap && TBattleMap::OnGrid(x, y) && BattleMap->IsFree(x, y) && !IsHeroStart(x, y);
}

void PlaceCountedEnemies(TBattleRequest& request) {
  if (!BattleMap) return;
  BattleMap->ClearOccupancy();
  for (TBattleGroup& g : request.Groups) {
    const int n = std::clamp(g.Count, 0, kMaxGroupUnits);
    for (int k = 0; k < n; ++k) {
      int32_t x = 0, y = 0;
      if (!DrawCell(OccupancyFree, x, y)) break;  // more units than cells: the rest stay unplaced
      g.Cells[k] = TPoint{x, y};
      BattleMap->SetCell(kBattleLayerOccupancy, x, y, 1);
    }
  }
  BattleMap->ClearOccupancy();
}

void CreateEnemies(TBattleRequest& request) {
  if (!BattleMap) return;
  BattleRandomize();
  int32_t next = kMaxHeroes + 1;
  for (int kind = 0; kind < kUnitKinds; ++kind) {
    TBattleGroup& g = request.Groups[kind];
    if (g.Count <= 0) continue;
    BattleBanks().LoadKindImages(uint8_t(kind));
    if (!KindHasBank(kind)) continue;  // kinds 7 and 8 are never made
    const int n = std::min(g.Count, kMaxGroupUnits);
    for (int k = 0; k < n && next <= kMaxBattleUnits; ++k) {
      int32_t x = g.Cells[k].X, y = g.Cells[k].Y;
      // A cell off the grid, in a hole, taken or kept for a hero is replaced
      // by a free one; with none left the unit is not made.
      if (!EnemyCellAllowed(x, y) && !DrawCell(EnemyCellAllowed, x, y)) break;
      TBattleUnit* u = CreateBattleUnit(next++, x, y, kFacingPlusX, BaseImages[kind]);
      if (u && g.Levels[k] > 0) u->InitLevel(g.Levels[k]);
    }
  }
}

TBattleRequest GenerateRandomBattle(const std::vector<std::string>& args) {
  TBattleRequest r;
  r.HeroCount = 0;
  r.HeroMask = 0;
  if (!BattleMap) return r;
  BattleMap->ClearOccupancy();
  r.Mode = BattleRequest.Mode;
  r.Music = BattleRequest.Music;
  for (TBattleGroup& g : r.Groups) g = TBattleGroup{};
  r.HeroCount = 0;
  r.HeroMask = 0;
  auto arg = [&args](size_t i) { return i < args.size() ? args[i] : std::string(); };
  auto value = [](const std::string& s) {
    // Digits only, as many as fit: anything else counts as 0.
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return 0;
      v = std::min(v * 10 + (c - '0'), 1000);
    }
    return v;
  };
  int given = 0;
  for (size_t i = 0; i < std::min<size_t>(args.size(), 5); ++i)
    if (!args[i].empty()) given = int(i) + 1;
  int strength = plat::Random(7) + 8;
  if (given >= 1) strength = std::min(value(arg(0)), 14) + 6;
  const bool layout0 = given > 2 && arg(2) == "0";
  for (int e = 0; e < strength - 6; ++e) {
    int32_t x = 0, y = 0;
    if (!DrawCell(OccupancyFree, x, y)) break;
    int kind;
    if (layout0) {
      if (x > 3)
        kind = 12;
      else if (plat::Random(10) == 0)
        kind = 12;
      else
        kind = x > 1 ? 13 : 14;
    } else {
      kind = plat::Random(10) < 6 ? 9 : 11;
    }
    TBattleGroup& g = r.Groups[kind];
    if (g.Count >= kMaxGroupUnits) continue;
    g.Cells[g.Count] = TPoint{x, y};
    g.Levels[g.Count] = 0;
    ++g.Count;
    BattleMap->SetCell(kBattleLayerOccupancy, x, y, 1);
  }
  if (given >= 2)
    r.HeroCount = std::min(value(arg(1)), 5);
  else
    r.HeroCount = strength < 10 ? 3 : 4;
  BattleMap->ClearOccupancy();
  r.HeroMask = 0xFF;
  CreateEnemies(r);
  return r;
}

void MarkHeroStartCells(int32_t count) {
  if (!BattleMap) return;
  const int heroes = std::clamp(count, 0, kMaxHeroes);
  for (int i = 1; i <= heroes; ++i)
    BattleMap->SetCell(kBattleLayerMoveRange, HeroStartCells[i][0], HeroStartCells[i][1], 1);
}

std::vector<int> OfferedHeroKinds(int32_t mask, const std::vector<bool>& taken) {
  std::vector<int> offered;
  for (int k = 0; k < 8; ++k)
    if ((mask >> k & 1) && !(size_t(k) < taken.size() && taken[size_t(k)])) offered.push_back(k);
  return offered;
}

int32_t TakeHeroKindOrNext(int32_t want, const std::vector<int>& offered) {
  if (std::find(offered.begin(), offered.end(), want) != offered.end() && TakeHeroKind(want)) return want;
  for (int k : offered)
    if (HeroKindLoadable(k) && TakeHeroKind(k)) return k;
  return -1;
}

TBattleUnit* PlaceHero(int32_t hero, int32_t kind) {
  if (hero < 1 || hero > kMaxHeroes || kind < 0 || kind > 7) return nullptr;
  const int32_t x = HeroStartCells[hero][0], y = HeroStartCells[hero][1];
  ClearHeroStartCell(x, y, hero);
  return CreateBattleUnit(hero, x, y, kFacingMinusX, BaseImages[kind]);
}

bool HeroKindLoadable(int32_t kind) {
  if (kind < 0 || kind > 7 || !KindHasBank(kind)) return false;
  const TUnitKind& k = UnitKinds[kind];
  return !BattleBanks().ImageBankRead(k.FirstImage) && plat::FileExists(plat::Root::Data, k.Bank);
}

bool TakeHeroKind(int32_t kind) {
  if (kind < 0 || kind > 7) return false;
  // A bank file that is missing or lacks the base picture loads "true" but
  // leaves the kind without the pictures it needs to fight.
  if (!BattleBanks().LoadKindImages(uint8_t(kind)) || !BattleBanks().HasImage(UnitKinds[kind].BaseImage)) return false;
  g_kind_taken = kind;
  return true;
}

bool ClearHeroStartCell(int32_t x, int32_t y, int32_t hero) {
  if (!BattleMap || !TBattleMap::OnGrid(x, y)) return false;
  const int32_t who = BattleMap->GetCell(kBattleLayerOccupancy, x, y);
  if (who == 0 || who == hero || who < 1 || who > kMaxBattleUnits || !BattleUnits[who]) return true;
  // The nearest free cell (by squared distance, then row, then column) that
  // is no hero's start cell.
  int32_t best = -1, bx = 0, by = 0;
  for (int32_t cy = 1; cy <= kBattleGridSize; ++cy)
    for (int32_t cx = 1; cx <= kBattleGridSize; ++cx) {
      if (!BattleMap->IsFree(cx, cy) || IsHeroStartCell(cx, cy)) continue;
      const int32_t d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
      if (best < 0 || d < best) {
        best = d;
        bx = cx;
        by = cy;
      }
    }
  if (best < 0) return false;
  TBattleUnit& u = *BattleUnits[who];
  BattleMap->SetCell(kBattleLayerOccupancy, x, y, 0);
  u.X = bx;
  u.Y = by;
  BattleMap->SetCell(kBattleLayerOccupancy, bx, by, uint8_t(who));
  return true;
}

bool IsHeroStartCell(int32_t x, int32_t y) { return IsHeroStart(x, y); }

TBattleTask<> LineUpHeroes(int32_t count, int32_t mask) {
  if (!BattleMap) co_return;
  const int heroes = std::clamp(count, 0, kMaxHeroes);
  MarkHeroStartCells(heroes);
  std::vector<bool> taken(8, false);
  for (int i = 1; i <= heroes; ++i) {
    const int32_t x = kHeroStartCells[i][0], y = kHeroStartCells[i][1];
    if (i >= 2) co_await PanView(MakePoint(kHeroStartCells[i - 1][0], kHeroStartCells[i - 1][1]), MakePoint(x, y));
    BattleCursor() = TPoint{x, y};
    TDecision kind;
    kind.Kind = TDecisionKind::HeroKind;
    kind.Hero = i;
    kind.Offered = OfferedHeroKinds(mask, taken);
    g_kind_taken = -1;
    const int32_t want = (co_await Ask(kind)).Value;
    if (want < 0) break;  // nothing acceptable is left to offer
    // A kind the answerer took stands; a refused pick (kind 7 has no bank, a
    // kind on the enemy side is in memory already) takes the next offered
    // kind that is taken.
    const int32_t chosen = want == g_kind_taken ? want : TakeHeroKindOrNext(want, kind.Offered);
    if (chosen < 0) break;
    taken[size_t(chosen)] = true;
    if (TBattleUnit* hero = PlaceHero(i, chosen)) {
      // The new hero's statistics stand until the answer.
      TDecision stats;
      stats.Kind = TDecisionKind::StatsSeen;
      stats.Unit = hero->Id;
      stats.Hero = i;
      co_await Ask(stats);
    }
  }
  BattleMap->ClearRange();
}


}  // namespace ost
