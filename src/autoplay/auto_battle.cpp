// The automatic player of the heroes' side: it reads the battle's state after
// every presented frame and presses one key when the hero's input is being
// read (choosing a move, the facing chooser, the rings, the skill list, the
// grid cursor); what to do is auto_battle_tactics.cpp's.
#include "autoplay/auto_battle.h"

#include "auto_battle_tactics.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "battle/actions/duel.h"
#include "battle/draw/look.h"
#include "battle/rules/grid.h"
#include "battle/input/input.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "shell/keyboard.h"
#include "shell/options.h"

namespace ost {

namespace {

using namespace auto_battle;

constexpr int kKeyEnter = 13, kKeySpace = 32;

void LogAction(const TBattleUnit& u, const char* what) {
  static const bool on = std::getenv("OST_AUTO_LOG") != nullptr;
  if (!on) return;
  const int32_t t = TargetFrom(u, u.X, u.Y, u.Facing);
  std::fprintf(stderr, "auto: %d %s (AP %d, stances %d/%d, facing %d, target %d stance %d)\n", int(u.Id), what, int(u.AP), int(u.StanceCount), int(u.Planning),
               int(u.Facing), int(t), t && BattleUnits[t]->StanceCount ? int(BattleUnits[t]->ActiveStance()) : 0);
}

// With OST_AUTO_LOG set, every unit's state at the start of each hero's turn
// goes to stderr, to follow a fought battle.
void LogState(const TBattleUnit& actor) {
  static const bool on = std::getenv("OST_AUTO_LOG") != nullptr;
  if (!on) return;
  std::fprintf(stderr, "auto: turn of %d (AP %d)\n", int(actor.Id), int(actor.AP));
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    const TBattleUnit* e = UnitAt(n);
    if (!e || !e->IsAlive()) continue;
    std::fprintf(stderr, "  %d kind %d lv %d hp %d/%d at %d,%d facing %d wait %d runes %d roll %d\n",
                 int(n), int(e->Kind), int(e->Level), int(e->HP), int(e->MaxHP), int(e->X), int(e->Y),
                 int(e->Facing), int(e->Wait), int(e->Chanting ? e->RuneCount : 0), int(e->AIRoll));
  }
}

}  // namespace

int AutoBattleHeroKind(const std::vector<int>& offered) {
  static constexpr int kPreferred[] = {0, 1, 5, 6, 2, 3, 4, 7};
  for (int k : kPreferred)
    if (std::find(offered.begin(), offered.end(), k) != offered.end()) return k;
  return -1;
}

bool ParseAutoBattleGoal(const char* text, TAutoBattle::TGoal& goal) {
  const std::string s = text ? text : "";
  if (s == "win") goal = TAutoBattle::TGoal::Win;
  else if (s == "lose") goal = TAutoBattle::TGoal::Lose;
  else if (s == "plain") goal = TAutoBattle::TGoal::Plain;
  else return false;
  return true;
}

void TAutoBattle::Press(int vk) {
  ++Presses_;
  if (Input_.Press) Input_.Press(vk);
}

// The stances committed earlier come back at the end of each turn: planning
// them again would only take the time of the words said.
bool StancesKept(const TBattleUnit& u) {
  if (u.SavedStanceCount < u.StanceLimit) return false;
  for (int32_t i = 1; i <= u.SavedStanceCount; ++i)
    if (u.SavedStanceKinds[size_t(i)] != PlannedStance(u)) return false;
  return true;
}

// The ring offset to take on the ring whose first picture is first (n
// entries), -1 to end the turn there.
int32_t TAutoBattle::RingChoice(TBattleUnit& u, uint16_t first, int32_t n, std::string& what) {
  constexpr uint16_t kActionRing = 2, kChantRing = 33, kRuneRing = 42, kStanceRing = 66;
  switch (first) {
    case kStanceRing:
      // Defends until the list is full.
      if (u.StanceCount >= u.StanceLimit) return -1;
      what = "stance";
      return RingReduce(RingOffsetFor(PlannedStance(u) - 1, 3), 3);
    case kChantRing: {
      // Add the plan's runes while the points last, then cast (offsets:
      // 0 add, 1 clear, 2 cast).
      const int32_t have = u.RuneCount, need = int32_t(SpellRunes_.size());
      if (need > 0 && have >= need) {
        what = ("cast at " + std::to_string(SpellTarget_));
        return 2;
      }
      if (need == 0 || u.AP < 10) return have > 0 && u.AP >= 1 ? 2 : -1;
      return 0;
    }
    case kRuneRing: {
      // The entry on top is rune (n - offset) mod n.
      const size_t at = size_t(std::max(0, u.RuneCount));
      if (at >= SpellRunes_.size()) return -1;
      const int32_t rune = SpellRunes_[at] - '0';
      what = ("rune " + std::to_string(rune));
      return (n - rune) % n;
    }
    case kActionRing: break;
    default: return -1;
  }
  if (Goal_ == TGoal::Plain) {
    // A plain strike at the enemy ahead while the points pay for one.
    if (TargetFrom(u, u.X, u.Y, u.Facing) == 0 || u.AP < 5) return -1;
    what = "strike";
    return kItemStrike;
  }
  if (u.RuneLevel > 0) {
    // A spell when the points pay for its runes and the cast.
    const TSpellPlan plan = ChooseSpell(u);
    if (!plan.Runes.empty() && u.AP >= 10 * int32_t(plan.Runes.size()) + 1) {
      SpellRunes_ = plan.Runes;
      SpellTarget_ = plan.Target;
      what = ("spell at " + std::to_string(plan.Target));
      return kItemRunes;
    }
  }
  if (const int32_t skill = SkillChoice(u); skill > 0) {
    Skill_ = skill;
    what = "skill " + std::to_string(skill);
    return kItemSkills;
  }
  if (const int32_t act = StrikeChoice(u); act >= 0) {
    what = act == kItemStrike ? "strike" : "heavy";
    return act;
  }
  if (!StancesPlanned_ && !StancesKept(u)) {
    what = "plan stances";
    return kItemStances;
  }
  return -1;
}

TAnswer TAutoBattle::Decide(const TDecision& d) {
  TAnswer a = AnswerGivingUp(d);
  TBattleUnit* u = UnitAt(d.Unit);
  const bool win = Goal_ != TGoal::Lose;
  constexpr uint16_t kActionRing = 2, kChantRing = 33, kRuneRing = 42, kStanceRing = 66;
  auto ring = [&](uint16_t first, int32_t n) {
    std::string what = "end";
    const int32_t want = win && u ? RingChoice(*u, first, n, what) : -1;
    if (want < 0) return kRingEndTurn;
    if (what == "plan stances") StancesPlanned_ = true;
    if (u) LogAction(*u, what.c_str());
    return want;
  };
  switch (d.Kind) {
    case TDecisionKind::HeroKind: a.Value = AutoBattleHeroKind(d.Offered); return a;
    case TDecisionKind::StatsSeen: return a;
    default: break;
  }
  if (!u) return a;
  switch (d.Kind) {
    case TDecisionKind::Gesture: {
      if (!StancesPlanned_ && LoggedTurnOf_ != u->Id) LogState(*u);
      LoggedTurnOf_ = u->Id;
      StancesPlanned_ = false;
      if (!win) {
        a.Value = kGestureEndTurn;
        return a;
      }
      int32_t tx, ty;
      ChooseDestination(*u, tx, ty, Goal_ == TGoal::Plain);
      a.Value = kGestureWalk;
      a.X = tx;
      a.Y = ty;
      return a;
    }
    case TDecisionKind::Facing: {
      a.Value = win ? 13 : 32;
      int32_t want = BestFacingFrom(*u, u->X, u->Y);
      if (want < 0) NearestEnemyDistance(u->X, u->Y, &want);
      a.X = want < 0 ? u->Facing : want;
      return a;
    }
    case TDecisionKind::ActionRing: a.Value = ring(kActionRing, d.Count); return a;
    case TDecisionKind::ChantRing: a.Value = ring(kChantRing, d.Count); return a;
    case TDecisionKind::RuneRing: a.Value = ring(kRuneRing, d.Count); return a;
    case TDecisionKind::StanceRing: {
      const int32_t offset = ring(kStanceRing, 3);
      a.Value = offset < 0 ? offset : RingEntryOnTop(offset, 3) + 1;
      return a;
    }
    case TDecisionKind::SkillList: a.Value = Skill_ > 0 && Skill_ <= d.Count ? Skill_ : 0; return a;
    case TDecisionKind::SpellUnit:
    case TDecisionKind::CurseTarget:
      if (!IsEnemy(SpellTarget_)) SpellTarget_ = ChooseSpell(*u).Target;
      a.Value = SpellTarget_;
      return a;
    case TDecisionKind::SpellCell:
      if (!IsEnemy(SpellTarget_)) SpellTarget_ = ChooseSpell(*u).Target;
      if (IsEnemy(SpellTarget_)) {
        a.Value = 1;
        a.X = BattleUnits[SpellTarget_]->X;
        a.Y = BattleUnits[SpellTarget_]->Y;
      }
      return a;
    default: return a;
  }
}

TAnswerer TAutoBattle::Answerer() {
  return [this](const TDecision& d) { return AnswerNow(Decide(d)); };
}

void TAutoBattle::OnFrame() {
  if (Options.Scene != kSceneBattle || !BattleMap || BattleState.EndCode == 27) return;
  // One key at a time: the last one must have been taken.
  if ((Input_.Pending && Input_.Pending()) || KeyRing.Head != KeyRing.Tail) return;
  if (Settle_ > 0) {
    --Settle_;
    return;
  }
  // The heroes are being chosen: Enter takes the portrait on top of the ring
  // and goes on from its statistics.
  if (!BattleState.RosterBuilt) {
    Press(kKeyEnter);
    return;
  }
  if (!PointerParked_ && Input_.MoveMouse) {
    // Off the grid and the buttons, so that only the keys choose.
    Input_.MoveMouse(0, 0);
    PointerParked_ = true;
    return;
  }
  TBattleUnit* u = Actor();
  if (!u || u->Id > kMaxHeroes || !u->IsAlive()) return;
  const bool win = Goal_ != TGoal::Lose;
  switch (BattleWaiting) {
    case TBattleWait::Facing: {
      if (!win) {
        Press(kKeySpace);
        return;
      }
      int32_t want = BestFacingFrom(*u, u->X, u->Y);
      if (want < 0) NearestEnemyDistance(u->X, u->Y, &want);
      if (want < 0 || want == u->Facing || FacingSent_) {
        FacingSent_ = false;
        Press(kKeyEnter);
      } else {
        FacingSent_ = true;
        Press(ArrowKey(want));
      }
      return;
    }
    case TBattleWait::Ring: {
      FacingSent_ = false;
      const TRingMenu* ring = BattleRingOpen;
      const int32_t n = ring ? ring->Count : 6;
      std::string what = "end";
      const int32_t want = win && ring ? RingChoice(*u, ring->Images[0], n, what) : -1;
      if (want < 0) {
        LogAction(*u, "end");
        Press(kKeySpace);
        return;
      }
      const int32_t offset = ((BattleRingOffset() % n) + n) % n;
      if (offset == want) {
        if (what == "plan stances") StancesPlanned_ = true;
        LogAction(*u, (what + " [ring " + std::to_string(ring->Images[0]) + " offset " + std::to_string(ring->Offset) + "]").c_str());
        Press(kKeyEnter);
      } else {
        // Left turns the ring's offset up by one, right down by one.
        const int32_t up = ((want - offset) % n + n) % n;
        Press(up <= n / 2 ? 37 : 39);
        Settle_ = 12;  // the ring turns over several frames
      }
      return;
    }
    case TBattleWait::List: {
      // The skill list: Down and Up to the skill, Enter.
      const int32_t at = BattleListSelected;
      if (Skill_ <= 0) Press(27);
      else if (at < Skill_) Press(40);
      else if (at > Skill_) Press(38);
      else Press(kKeyEnter);
      Settle_ = 3;
      return;
    }
    case TBattleWait::Cell: {
      // The spell's target: the cursor walks there one cell at a time.
      if (!IsEnemy(SpellTarget_)) SpellTarget_ = ChooseSpell(*u).Target;
      if (!SpellTarget_) {
        Press(kKeyEnter);
        return;
      }
      const TBattleUnit& t = *BattleUnits[SpellTarget_];
      const int32_t cx = BattleCellCursorX, cy = BattleCellCursorY;
      LogAction(*u, ("cursor " + std::to_string(cx) + "," + std::to_string(cy) + " to " + std::to_string(t.X) + "," + std::to_string(t.Y)).c_str());
      if (cx != t.X)
        Press(cx < t.X ? 39 : 37);
      else if (cy != t.Y)
        Press(cy < t.Y ? 40 : 38);
      else
        Press(kKeyEnter);
      Settle_ = 3;  // the cursor shown is the one after the key
      return;
    }
    default: break;
  }
  FacingSent_ = false;
  if (u->Mode != kModeChoosingMove) return;
  if (!StancesPlanned_ && LoggedTurnOf_ != u->Id) LogState(*u);
  LoggedTurnOf_ = u->Id;
  StancesPlanned_ = false;  // a turn's first gesture
  if (!win) {
    Press(kKeySpace);
    return;
  }
  int32_t tx, ty;
  ChooseDestination(*u, tx, ty, Goal_ == TGoal::Plain);
  const int key = CursorKey(u->X + LookOf(*u).KeyTargetDX, u->Y + LookOf(*u).KeyTargetDY, tx, ty);
  if (!key) LogAction(*u, ("walk to " + std::to_string(tx) + "," + std::to_string(ty)).c_str());
  Press(key ? key : kKeyEnter);
}

}  // namespace ost
