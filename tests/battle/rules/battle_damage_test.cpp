// Damage and healing settled by the rules alone: deaths, the drain link's
// heal of its source, the chant kept or broken, the combo count, healing
// capped and given back by the dead; shown by their pop-ups over frames, the
// target's figures before its sources' heals.
#include <climits>
#include <string>
#include <vector>

#include "battle/rules/damage.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle_fixture.h"
#include "text/cp949.h"

namespace ost::battle_test {
namespace {

enum : uint8_t { kPoison = 1, kDrainLink = 12 };
constexpr uint16_t kFigureColour = 0xFEEF;
constexpr int kFirstComboDigit = 1159;

// The pop-ups the presents showed, one entry each, read off what was shown:
// "damage <unit> <figures> <combo> <keep|break> <hp>" (combo: the counter's
// digits, 0 when none showed; break: the figures bounced, the chant broke)
// and "heal <unit> <amount> <hp>".
std::vector<std::string> PopUps(const TShownLog& log) {
  const std::string loss = Cp949FromUtf8("체력감소"), healed = Cp949FromUtf8("체력회복:"),
                    hp_word = Cp949FromUtf8("체력:");
  struct TPopUp {
    bool heal = false;
    int32_t unit = 0;
    std::string figures, hp;
    int combo = 0;
    bool bounced = false;
  };
  std::vector<TPopUp> popups;
  bool open = false;
  for (const TShownStep* p : log.Presents()) {
    const TBattleShown& s = p->Shown;
    if (s.PopUpUnit == 0) {
      open = false;
      continue;
    }
    bool heal = false;
    int32_t loss_y = INT_MIN;
    for (const TShownText& t : s.Texts) {
      heal = heal || t.Text == healed;
      if (t.Text == loss) loss_y = t.Y;
    }
    if (!open || popups.back().unit != s.PopUpUnit || popups.back().heal != heal) {
      popups.emplace_back();
      popups.back().heal = heal;
      popups.back().unit = s.PopUpUnit;
    }
    open = true;
    TPopUp& u = popups.back();
    std::string digits;
    for (const TShownImage& i : s.Images)
      if (i.Image >= kFirstComboDigit && i.Image <= kFirstComboDigit + 9) digits += char('0' + i.Image - kFirstComboDigit);
    if (!digits.empty()) u.combo = std::stoi(digits);
    std::string figures;
    for (size_t i = 0; i < s.Texts.size(); ++i) {
      const TShownText& t = s.Texts[i];
      if (t.Colour == kFigureColour && t.Text != healed) {
        figures += t.Text;
        // The figures stand 20 rows under the loss line once they settle.
        if (loss_y != INT_MIN && t.Y != loss_y + 20) u.bounced = true;
      }
      if (t.Text == hp_word && i + 1 < s.Texts.size()) u.hp = s.Texts[i + 1].Text;
    }
    if (!figures.empty()) u.figures = figures;
  }
  std::vector<std::string> out;
  for (const TPopUp& u : popups)
    out.push_back(u.heal ? "heal " + std::to_string(u.unit) + " " + u.figures + " " + u.hp
                         : "damage " + std::to_string(u.unit) + " " + u.figures + " " + std::to_string(u.combo) + " " +
                               (u.bounced ? "break" : "keep") + " " + u.hp);
  return out;
}

// The asks outside any pop-up.
int AsksOutsidePopUps(const TShownLog& log, TFlowAsk ask) {
  int n = 0;
  for (const TShownStep& s : log.Steps) n += s.Ask == ask && s.Shown.PopUpUnit == 0;
  return n;
}

using DamageTest = BattleTest;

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
       {{kDrainLink, 6, 50}}, 40, 5, {"damage 1 40 5 keep 160", "heal 6 20 120"}, 120, 1},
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
    TShownLog log;
    log.Run(TakePendingDamage(*u));
    EXPECT_EQ(PopUps(log), c.shown);
    EXPECT_EQ(dead->Dead, 1);  // deaths checked before anything is shown
    ASSERT_FALSE(log.Steps.empty());
    EXPECT_EQ(log.Steps[0].Ask, TFlowAsk::Present);  // its "Dead!", first, with no frame
    EXPECT_EQ(AsksOutsidePopUps(log, TFlowAsk::Present), 1);
    EXPECT_EQ(AsksOutsidePopUps(log, TFlowAsk::Frame), 0);
    EXPECT_TRUE(log.ShowedText("Dead!"));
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
  TShownLog log;
  log.Run(TakePendingHeal(*u));
  TBattleUnit* d = Make(2, 1, 3, 3);
  d->HP = -10;
  log.Run(CheckDeaths());
  d->HP += 50;  // a heal that reached a dead unit
  d->Pending = -50;
  const size_t before_dead = log.Steps.size();
  log.Run(TakePendingHeal(*d));
  EXPECT_EQ(log.Steps.size(), before_dead);  // the dead show nothing
  EXPECT_EQ(PopUps(log), std::vector<std::string>{"heal 1 60 " + std::to_string(u->MaxHP)});
  EXPECT_EQ(u->HP, u->MaxHP);
  EXPECT_EQ(u->Pending, 0);
  EXPECT_EQ(d->HP, -10);
  EXPECT_EQ(d->Pending, 0);
}

// Settling alone hands what it decided and asks for no frame; the tasks
// settle the same way with nobody looking.
TEST_F(DamageTest, TheRulesSettleWithoutShowing) {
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
  RunUnshown(TakePendingDamage(*u));
  EXPECT_EQ(u->Chanting, 1);
  EXPECT_EQ(src->HP, 125);
  EXPECT_EQ(src->Pending, 0);
}

}  // namespace
}  // namespace ost::battle_test
