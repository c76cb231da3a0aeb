// Skill chains: every hero kind's named skills and every enemy kind's one
// chain, played link after link. A link that cannot act (a refused strike, a
// blocked step, a jump onto a taken cell) does not stop the chain; the chain
// ends early only when its unit dies or the game closes.
#include <utility>
#include <vector>

#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/showing.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

namespace {

using Op = TSkillOp;

constexpr TSkillLink Z{Op::ZoomIn}, z{Op::ZoomOut}, Back{Op::BackStep}, Dash{Op::Dash},
    Push{Op::Push}, Shadow{Op::ShadowJump}, Leap{Op::LeapJump}, CellLeap{Op::CellLeap},
    Spin{Op::Spin}, Steps{Op::ForwardSteps}, Cheer{Op::Encourage, 20}, Bow{Op::Longbow, 8};
constexpr TSkillLink About{Op::AboutFace, 8};
constexpr TSkillLink P(int n) { return {Op::Pay, int8_t(n)}; }
constexpr TSkillLink S(int v) { return {Op::Strike, int8_t(v)}; }
constexpr TSkillLink H(int v) { return {Op::Heavy, int8_t(v)}; }
constexpr TSkillLink T(int t) { return {Op::Turn, int8_t(t)}; }
constexpr TSkillLink St(int k) { return {Op::Stance, int8_t(k)}; }
constexpr TSkillLink PrayLink(int target) { return {Op::Pray, int8_t(target)}; }

struct TChain {
  int8_t Kind;
  int8_t Skill;  // 0: every skill number (the enemy kinds)
  std::vector<TSkillLink> Links;
};

const std::vector<TChain>& Chains() {
  static const std::vector<TChain> chains = {
      {0, 1, {Cheer}},
      {0, 2, {Z, P(5), S(0), P(10), H(1), P(5), S(1), z}},
      {0, 3, {Z, P(10), H(3), P(10), H(2), z}},
      {0, 4, {Z, P(5), S(1), P(5), S(2), P(5), S(1), z}},
      {0, 5, {Z, P(10), H(2), P(5), S(1), P(10), T(8), H(1), z}},
      {0, 6, {Z, T(4), P(8), H(3), P(8), T(8), H(2), P(5), T(12), Back, S(1), P(5), S(2), P(10), H(2), z}},
      {0, 7, {Z, P(5), S(0), P(10), H(1), P(10), H(2), T(8), Back, z}},
      {1, 1, {Cheer}},
      {1, 2, {Z, P(5), S(1), P(5), S(2), P(8), S(3), z}},
      {1, 3, {Z, P(5), S(0), P(5), S(4), P(8), S(3), z}},
      {1, 4, {Z, P(5), S(0), P(5), S(2), P(5), S(1), P(5), S(2), P(10), H(2), z}},
      {1, 5, {Z, P(8), S(3), P(8), S(4), P(5), S(1), P(10), H(1), z}},
      {1, 6, {Z, Dash, P(5), S(1), P(5), S(2), P(8), H(1), z}},
      {1, 7, {Z, P(5), S(1), P(5), Shadow, P(5), About, S(2), P(5), Shadow, P(5), About, S(4), P(8), H(1), z}},
      {2, 1, {Cheer}},
      {2, 2, {CellLeap}},
      {2, 3, {Z, P(5), S(1), P(5), S(1), z}},
      {2, 4, {Z, P(5), S(0), P(5), S(1), P(5), S(1), z}},
      {2, 5, {Z, P(5), S(0), P(5), S(1), P(10), H(1), z}},
      {2, 6, {Z, P(5), S(1), P(10), H(1), P(10), H(1), z}},
      {2, 7, {Z, P(5), Leap, About, P(5), S(1), P(10), H(1), P(10), H(1), z}},
      {3, 1, {Cheer}},
      {3, 2, {Bow}},
      {3, 3, {Z, P(5), S(1), P(5), S(1), z}},
      {3, 4, {Z, P(5), S(0), P(5), S(1), P(10), S(1), z}},
      {3, 5, {Z, P(5), S(0), P(5), S(1), P(10), H(1), z}},
      {3, 6, {Z, P(10), H(1), P(8), H(2), P(8), H(2), z}},
      {3, 7, {Z, P(5), S(1), P(10), H(1), P(8), H(2), z}},
      {4, 1, {Cheer}},
      {4, 2, {P(10), S(3)}},  // heals the unit ahead
      {4, 3, {P(10), S(4)}},
      {4, 4, {P(10), S(5)}},  // also the action ring's heavy action
      {4, 5, {Z, P(5), S(2), P(5), S(1), P(5), S(2), P(5), S(1), z}},
      {5, 1, {Cheer}},
      {5, 2, {P(8), S(2)}},
      {5, 3, {P(8), S(3)}},
      {5, 4, {Z, P(5), S(0), P(5), S(1), P(8), S(2), z}},
      {5, 5, {Z, P(5), S(0), P(8), S(2), P(10), H(1), z}},
      {5, 6, {Z, P(5), S(1), P(8), S(3), Push, P(8), S(2), P(10), H(1), z}},
      {5, 7, {Z, P(5), S(0), P(8), S(3), P(8), S(2), P(10), H(1), z}},
      {6, 1, {P(20), PrayLink(0)}},
      {6, 2, {Cheer}},
      {6, 3, {Z, P(5), S(1), P(5), S(1), z}},
      {6, 4, {Z, P(5), S(0), P(5), S(1), P(5), S(1), z}},
      {6, 5, {Z, P(5), S(0), P(5), S(1), P(10), H(1), z}},
      {6, 6, {Z, P(7), H(1), P(7), H(1), P(7), H(1), z}},
      {6, 7, {Z, P(10), H(1), z, Spin, Steps, PrayLink(1)}},
      {9, 0, {P(5), S(0), P(5), S(1), P(5), S(1), St(kStanceCounter), St(kStanceDefend)}},
      {10, 0, {P(10), H(1)}},
      {11, 0, {Z, P(5), S(2), P(5), S(3), P(8), S(4), z}},
      {12, 0, {P(5), S(0), P(5), S(1), P(5), S(2), St(kStanceCheck), St(kStanceDefend), St(kStanceCounter)}},
      {13, 0, {P(5), S(1), P(10), H(1), St(kStanceCheck), St(kStanceCheck), St(kStanceCheck)}},
      {14, 0, {P(5), S(0), P(5), S(1), P(5), S(1)}},
  };
  return chains;
}

bool Withdrawn = false;

// The leap to a chosen cell reaches this far.
constexpr int32_t kLeapRange = 7;

// The cell ahead of a facing.
void StepOf(int32_t facing, int32_t& dx, int32_t& dy) {
  dx = facing == kFacingPlusX ? 1 : facing == kFacingMinusX ? -1 : 0;
  dy = facing == kFacingPlusY ? 1 : facing == kFacingMinusY ? -1 : 0;
}

// One chain run: the unit, its pair, and where its last jump started. Each
// link is awaited before the next starts.
class TChainRun {
 public:
  TChainRun(TBattleUnit& unit, int32_t sx, int32_t sy) : u_(unit), sx_(sx), sy_(sy) {}

  TBattleTask<> Run(std::span<const TSkillLink> links) {
    for (const TSkillLink& link : links) {
      if (!u_.IsAlive() || BattleClosing()) break;
      co_await Link(link);
    }
    if (zoomed_) co_await ZoomView(false);
  }

 private:
  void Watch(const TSkillLink& link, int32_t x = 0, int32_t y = 0) {
    if (SkillLinkHook) SkillLinkHook(u_, link, x, y);
  }

  TBattleTask<> Link(TSkillLink link) {
    int32_t dx, dy;
    StepOf(u_.Facing, dx, dy);
    switch (link.Op) {
      case Op::ZoomIn:
        Watch(link);
        co_await ZoomView(true);
        zoomed_ = true;
        break;
      case Op::ZoomOut:
        Watch(link);
        co_await ZoomView(false);
        zoomed_ = false;
        break;
      case Op::Pay: Watch(link); u_.SpendAP(link.Arg); break;
      case Op::Strike: Watch(link); co_await Strike(u_, sx_, sy_, link.Arg); break;
      case Op::Heavy: Watch(link); co_await HeavyStrike(u_, sx_, sy_, link.Arg); break;
      case Op::Turn: Watch(link); u_.TurnBy(link.Arg); break;
      case Op::AboutFace:
        // It jumped over the unit ahead and turns back to it; a jump that did
        // not land leaves it facing as it was.
        if (!jumped_ || (u_.X == jump_x_ && u_.Y == jump_y_)) break;
        jumped_ = false;
        Watch(link);
        u_.TurnBy(link.Arg);
        break;
      case Op::BackStep:
        Watch(link, u_.X + dx, u_.Y + dy);
        u_.Mode = kModeMoving;
        co_await WalkStep(u_, dx, dy, true);
        u_.Mode = kModeActionMenu;
        break;
      case Op::Dash:
        Watch(link, u_.X + dx, u_.Y + dy);
        u_.Mode = kModeFixedImage;
        co_await DashStep(u_, dx, dy, false);
        u_.Mode = kModeActionMenu;
        break;
      case Op::Push:
        Watch(link, u_.X + dx, u_.Y + dy);
        u_.Mode = kModeMoving;
        co_await Displace(u_, dx, dy);
        u_.Mode = kModeActionMenu;
        break;
      case Op::ShadowJump:
      case Op::LeapJump: {
        jumped_ = true;
        jump_x_ = u_.X;
        jump_y_ = u_.Y;
        const int32_t tx = u_.X + 2 * dx, ty = u_.Y + 2 * dy;
        Watch(link, tx, ty);
        if (link.Op == Op::ShadowJump)
          co_await ShadowTo(u_, tx, ty, 6, 3, 278);
        else
          co_await LeapTo(u_, tx, ty, 6, 1, 230);
        break;
      }
      case Op::CellLeap: co_await CellLeapLink(link); break;
      case Op::Spin: {
        Watch(link);
        static constexpr int32_t kSpinTurns[] = {8, 8, 4, 8, 12};
        for (int32_t t : kSpinTurns) {
          u_.TurnBy(t);
          co_await NextFrame(1, 0, 1);
        }
        break;
      }
      case Op::ForwardSteps:
        Watch(link);
        u_.Mode = kModeMoving;
        u_.StopWalking = 0;
        // A trap or a reaction that stops the walk ends the steps.
        for (int i = 0; i < 3 && !u_.StopWalking && u_.IsAlive() && !BattleClosing(); ++i) {
          StepOf(u_.Facing, dx, dy);
          co_await WalkStep(u_, dx, dy, false);
        }
        u_.StopWalking = 0;
        u_.Mode = kModeActionMenu;
        break;
      case Op::Stance: Watch(link); co_await u_.SkillAfterMotion(sx_, sy_, link.Arg); break;
      case Op::Encourage:
      case Op::Longbow: co_await PricedSkill(link); break;
      case Op::Pray: Watch(link); co_await Pray(u_, sx_, sy_, link.Arg); break;
    }
  }

  // The cheer and the longbow: paid first, the price given back when the
  // unit gave the skill up. An enemy without anyone to cheer strikes instead.
  TBattleTask<> PricedSkill(TSkillLink link) {
    Watch(link);
    const int32_t ap = u_.AP, fatigue = u_.Fatigue;
    Withdrawn = false;
    u_.SpendAP(link.Arg);
    // The listener and the target are asked of the unit's side.
    if (link.Op == Op::Encourage)
      co_await Encourage(u_, sx_, sy_, 0);
    else
      co_await ShootLongbow(u_, sx_, sy_, 0);
    if (!Withdrawn) co_return;
    u_.AP = ap;
    u_.Fatigue = fatigue;
    if (u_.Id > kMaxHeroes && link.Op == Op::Encourage) {
      Withdrawn = false;
      co_await Link(P(5));
      co_await Link(S(1));
    }
  }

  // A free cell within reach chosen by the unit's side (none gives the
  // skill up), then the leap to it.
  TBattleTask<> CellLeapLink(TSkillLink link) {
    const TAnswer a = co_await Ask(Question(TDecisionKind::LeapCell, u_.Id, kLeapRange));
    if (a.Value == 0) {
      Withdrawn = true;
      co_return;
    }
    const int32_t x = a.X, y = a.Y;
    Watch(link, x, y);
    u_.SpendAP(20);
    co_await LeapTo(u_, x, y, 10, 1, 230);
  }

  TBattleUnit& u_;
  int32_t sx_, sy_;
  bool zoomed_ = false;
  bool jumped_ = false;
  int32_t jump_x_ = 0, jump_y_ = 0;
};

}  // namespace

std::function<void(const TBattleUnit&, const TSkillLink&, int32_t, int32_t)> SkillLinkHook;

std::span<const TSkillLink> SkillChain(int32_t kind, int32_t skill) {
  const bool enemy_kind = kind >= 9 && kind < kUnitKinds;
  if (!enemy_kind && (kind < 0 || kind > 6 || skill < 1 || skill > 7)) return {};
  for (const TChain& c : Chains())
    if (c.Kind == kind && (enemy_kind || c.Skill == skill)) return c.Links;
  return {};
}

bool SkillWithdrawn() { return Withdrawn; }
void SetSkillWithdrawn(bool withdrawn) { Withdrawn = withdrawn; }

void ResetBattleActions() {
  SkillLinkHook = nullptr;
  Withdrawn = false;
}

TBattleTask<> PerformSkill(TBattleUnit& u, int32_t sx, int32_t sy, int32_t skill) {
  Withdrawn = false;
  const std::span<const TSkillLink> chain = SkillChain(u.Kind, skill);
  if (chain.empty()) co_return;
  TChainRun run(u, sx, sy);
  co_await run.Run(chain);
}

}  // namespace ost
