// Damage and healing settled by the rules alone: deaths, the drain link's
// heal of its source, the chant kept or broken, the combo count, healing
// capped and given back by the dead; shown only through the screen, the
// target's figures before its sources' heals.
#include <string>
#include <vector>

#include "battle/rules/damage.h"
#include "battle/rules/screen.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle_fixture.h"

namespace ost::battle_test {
namespace {

enum : uint8_t { kPoison = 1, kDrainLink = 12 };

// Records the pop-ups asked for; draws nothing.
struct TPopupScreen final : TBattleScreen {
  std::vector<std::string> shown;  // "damage <unit> <amount> <hits> <keep> <hp>", "heal <unit> <amount> <hp>"
  int frames = 0, presents = 0;
  void Frame(uint8_t, uint8_t, uint8_t) override { ++frames; }
  void Present() override { ++presents; }
  void ShowDamage(const TBattleUnit& u, const TDamageSettled& d) override {
    shown.push_back("damage " + std::to_string(u.Id) + " " + std::to_string(d.Amount) + " " +
                    std::to_string(d.Hits) + " " + (d.KeepChant ? "keep" : "break") + " " +
                    std::to_string(d.HP));
  }
  void ShowHeal(const TBattleUnit& u, const THealSettled& h) override {
    shown.push_back("heal " + std::to_string(u.Id) + " " + std::to_string(h.Amount) + " " +
                    std::to_string(h.HP));
  }
};

class DamageTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    SetBattleScreen(&screen_);
  }
  TPopupScreen screen_;
};

void AddStatus(TBattleUnit& u, uint8_t kind, uint8_t source, int32_t amount) {
  const size_t i = size_t(++u.StatusCount);
  u.StatusKind[i] = kind;
  u.StatusSource[i] = source;
  u.StatusAmount[i] = amount;
}

// The target (unit 1, 200 HP before the blow, chanting) takes pending damage;
// its drain links draw on unit 6 (100 of 300 HP) or unit 7 (dead).
TEST_F(DamageTest, TheTargetsDamageHealsItsDrainSourcesAndKeepsOrBreaksTheChant) {
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> statuses;  // {kind, source, amount}
    int32_t pending, combo;
    std::vector<std::string> shown;
    int32_t source_hp, chanting;
  };
  const Case cases[] = {
      {"a link below twice its size heals its source after the figures",
       {{kDrainLink, 6, 50}}, 40, 1, {"damage 1 40 1 keep 160", "heal 6 20 120"}, 120, 1},
      {"two links of one source: healed once for both", {{kDrainLink, 6, 50}, {kDrainLink, 6, 25}}, 40, 0,
       {"damage 1 40 0 keep 160", "heal 6 30 130"}, 130, 1},
      {"a blow of twice the link's size passes it by and breaks the chant", {{kDrainLink, 6, 50}}, 100, 0,
       {"damage 1 100 0 break 100"}, 100, 0},
      {"a negative link drains the source, kept chant, no heal shown", {{kDrainLink, 6, -50}}, 40, 0,
       {"damage 1 40 0 keep 160"}, 80, 1},
      {"a dead source is not healed but the chant holds", {{kDrainLink, 7, 50}}, 40, 0,
       {"damage 1 40 0 keep 160"}, 100, 1},
      {"a link to nobody holds nothing", {{kDrainLink, 9, 50}}, 40, 0, {"damage 1 40 0 break 160"}, 100, 0},
      {"poison keeps the chant", {{kPoison, 0, 5}}, 40, 0, {"damage 1 40 0 keep 160"}, 100, 1},
      {"no status: the chant breaks; more than 99 hits count 99", {}, 40, 150,
       {"damage 1 40 99 break 160"}, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseTables();
    NewMap();
    screen_ = TPopupScreen{};
    TBattleUnit* u = Make(1, 0, 2, 2);
    TBattleUnit* src = Make(6, 14, 8, 8);
    TBattleUnit* dead = Make(7, 14, 7, 8);
    src->MaxHP = 300;
    src->HP = 100;
    dead->HP = -1;
    u->HP = 200 - c.pending;
    u->Pending = c.pending;
    u->ComboHits = c.combo;
    u->Chanting = 1;
    u->RuneCount = 2;
    u->Glowing = 1;
    for (const auto& s : c.statuses) AddStatus(*u, uint8_t(s[0]), uint8_t(s[1]), s[2]);
    TakePendingDamage(*u);
    EXPECT_EQ(screen_.shown, c.shown);
    EXPECT_EQ(dead->Dead, 1);  // deaths checked before anything is shown
    EXPECT_EQ(screen_.presents, 1);  // its "Dead!"
    EXPECT_EQ(screen_.frames, 0);
    EXPECT_EQ(src->HP, c.source_hp);
    EXPECT_EQ(src->Pending, c.source_hp < 100 ? 100 - c.source_hp : 0);
    EXPECT_EQ(dead->HP, -1);
    EXPECT_EQ(u->Chanting, c.chanting);
    EXPECT_EQ(u->RuneCount, c.chanting ? 2 : 0);
    EXPECT_EQ(u->Glowing, c.chanting);
    EXPECT_EQ(u->Pending, 0);
    EXPECT_EQ(u->ComboHits, 0);
    EXPECT_EQ(u->HP, 200 - c.pending);
  }
}

TEST_F(DamageTest, HealingIsCappedAndTheDeadGiveItBack) {
  TBattleUnit* u = Make(1, 0, 2, 2);
  u->HP = u->MaxHP + 40;
  u->Pending = -60;
  TakePendingHeal(*u);
  TBattleUnit* d = Make(2, 1, 3, 3);
  d->HP = -10;
  CheckDeaths();
  d->HP += 50;  // a heal that reached a dead unit
  d->Pending = -50;
  TakePendingHeal(*d);
  EXPECT_EQ(screen_.shown, std::vector<std::string>{"heal 1 60 " + std::to_string(u->MaxHP)});
  EXPECT_EQ(u->HP, u->MaxHP);
  EXPECT_EQ(u->Pending, 0);
  EXPECT_EQ(d->HP, -10);
  EXPECT_EQ(d->Pending, 0);
  EXPECT_EQ(screen_.frames, 0);
}

// Without any screen installed the same rules run and nothing waits.
TEST_F(DamageTest, TheRulesRunWithoutAScreen) {
  SetBattleScreen(nullptr);
  TBattleUnit* u = Make(1, 0, 2, 2);
  TBattleUnit* src = Make(6, 14, 8, 8);
  src->MaxHP = 300;
  src->HP = 100;
  AddStatus(*u, kDrainLink, 6, 50);
  u->Chanting = 1;
  u->Pending = 40;
  u->HP -= 40;
  const TDamageSettled d = SettleDamage(*u);
  EXPECT_EQ(d.Amount, 40);
  EXPECT_TRUE(d.KeepChant);
  EXPECT_EQ(d.HP, u->HP);
  EXPECT_EQ(src->HP, 120);
  EXPECT_EQ(src->Pending, -20);  // the source's heal, settled after the target's figures
  const THealSettled h = SettleHeal(*src);
  EXPECT_TRUE(h.Shown);
  EXPECT_EQ(h.Amount, 20);
  EXPECT_EQ(src->Pending, 0);
  u->Pending = 10;
  TakePendingDamage(*u);
  EXPECT_EQ(u->Chanting, 1);
  EXPECT_EQ(src->HP, 125);
  EXPECT_EQ(src->Pending, 0);
  EXPECT_EQ(screen_.shown, std::vector<std::string>{});
}

}  // namespace
}  // namespace ost::battle_test
