// The hero's action ring: strike, move again, the skill list, runes, stances
// and the heavy action, each started from the entry on top when the ring
// closes.
#include <algorithm>

#include "battle/input/input.h"
#include "battle/rules/state.h"
#include "battle/actions/skills.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"
#include "shell/voice.h"
#include "text/cp949.h"
#include "shell/graphic_box.h"

namespace ost {

namespace {

constexpr int32_t kSkillCounts[8] = {7, 7, 7, 7, 5, 7, 7, 5};
const char* const kSkillNames[8][7] = {
    {"격려!", "뒤카 창술 1식", "뒤카 창술 2식", "뒤카 창술 3식", "뒤카 창술 4식", "뒤카 창술 5식",
     "뒤카 창술 6식"},
    {"격려!", "검법 베라미스 1식", "검법 베라미스 2식", "검법 베라미스 3식", "검법 베라미스 4식",
     "검법 베라미스 5식", "비검법 흑우 1식"},
    {"격려!", "그림자 이동", "왕국검법 1식", "왕국검법 2식", "마검법 1식", "마검법 2식", "마검법 3식"},
    {"격려!", "장궁사격", "왕국검법 1식", "왕국검법 2식", "검법 델피안 1식", "검법 델피안 2식",
     "검법 델피안 3식"},
    {"격려!", "치료주사", "독약주사", "비약주사", "연속발차기", "", ""},
    {"격려!", "돌려차기", "세라류 108식 뇌룡권", "세라류 철권법 1식", "세라류 철권법 2식",
     "세라류 철권법 3식", "세라류 철권법 4식"},
    {"기도", "격려!", "아류검법 1식", "아류검법 2식", "아류검법 3식", "발악 : 무조건 베기", "착한 소년"},
    {"", "", "", "", "", "", ""},
};

// Action ring offsets.
enum : int32_t { kItemStrike = 0, kItemMove = 1, kItemSkills = 2, kItemRunes = 3, kItemStances = 4, kItemHeavy = 5 };

void PlayBattleSound(int entry) {
  if (SharedVoice && entry >= 0 && entry < kBattleSoundCount) SharedVoice->PlayWave(BattleSounds[entry]);
}

TColor Rgb(int r, int g, int b) { return TColor(r | g << 8 | b << 16); }

// Waits until no key is queued and no button reads pressed (keys flushed).
void WaitForQuietInput() {
  while (!InputClosing()) {
    const bool keys = KeyRing.KeyPressed();
    FlushKeys();
    if (!keys && MouseButtons(Mouse) == 0) break;
  }
}

// The skill list of the hero's kind; the chosen skill, 0 when backed out.
int32_t ChooseSkill(const TBattleUnit& u) {
  PlayBattleSound(kSoundVault);
  TGraphicBox box = SkillListBox(u);
  const int32_t count = box.Count;
  WaitForQuietInput();
  const int32_t chosen = count > 0 ? RunGraphicBox(box, 2) : 0;
  box.Done();
  return chosen;
}

}  // namespace

TGraphicBox SkillListBox(const TBattleUnit& u) {
  TGraphicBox box;
  const int32_t count = SkillCount(u.Kind);
  // On a panel of its own with light items: the units under it do not show
  // through its lines.
  box.Init(uint8_t(ScreenWidth / 16 - 10), 23, 12, Rgb(255, 255, 192), Rgb(40, 0, 96), Rgb(220, 210, 180),
           uint8_t(count), 0, 0);
  box.SetStyle(2);
  for (int32_t i = 1; i <= count; ++i) box.SetItem(uint8_t(i), Cp949FromUtf8(SkillName(u.Kind, i)));
  return box;
}

int32_t SkillCount(int32_t kind) { return kind >= 0 && kind < 8 ? kSkillCounts[kind] : 0; }

const char* SkillName(int32_t kind, int32_t skill) {
  if (kind < 0 || kind >= 8 || skill < 1 || skill > 7) return "";
  return kSkillNames[kind][skill - 1];
}

int32_t ActionMenu(TBattleUnit& u) {
  for (;;) {
    int32_t c;
    if (u.Chanting) {
      c = kItemRunes;
    } else if (u.Planning) {
      c = kItemStances;
    } else {
      c = RingMenu(u, 6, 6, 2, u.ActionRingIndex);
      BattleState.APSnapshot = u.AP;
      u.ActionRingIndex = BattleState.RingIndex;
    }
    u.AttackActions = 0;
    if (c < 0) {
      u.Mode = kModeChoosingMove;
      return 27;
    }
    // The screen-diagonal pair of the facing.
    const int32_t f = std::clamp(u.Facing / 4, int32_t(0), int32_t(3));
    constexpr int32_t kSX[4] = {-1, 1, 1, -1}, kSY[4] = {1, 1, -1, -1};
    const int32_t sx = kSX[f], sy = kSY[f];
    switch (c) {
      case kItemStrike:
        if (u.AP >= 5) {
          u.AP -= 5;
          u.Strike(sx, sy, 1);
        }
        break;
      case kItemMove:
        u.Mode = kModeChoosingMove;
        break;
      case kItemSkills: {
        const int32_t skill = ChooseSkill(u);
        u.PerformSkill(sx, sy, skill, &HeroActionChooser());
        // A skill given up (backed out of its chooser) opens the ring again.
        if (skill > 0 && !SkillWithdrawn()) BattleState.EndTurn = 1;
        break;
      }
      case kItemRunes:
        if (u.RuneLevel < 1) {
          // Without runes the ring comes back. A chanting hero with no rune
          // level would never see it: its turn goes on instead.
          if (u.Chanting || InputClosing()) return 13;
          continue;
        }
        ChantFromRings(u, sx, sy);
        break;
      case kItemStances:
        u.PlanAfterMotion(sx, sy, ChooseStance(u));
        break;
      case kItemHeavy:
        u.AP -= 10;
        if (u.AP < 0) u.Fatigue = -u.AP;
        if (u.Kind == 4)
          u.PerformSkill(sx, sy, 4, &HeroActionChooser());
        else
          u.HeavyStrike(sx, sy, 0);
        BattleState.EndTurn = 1;
        break;
      default:
        break;
    }
    CheckDeaths();
    return 13;
  }
}

}  // namespace ost
