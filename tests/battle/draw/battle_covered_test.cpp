// What the player needs stays in sight in the frames of a battle played as a
// hand plays it: the preset battle and the story's circle in the game's own loop, the heroes
// walking nowhere, facing an enemy next to them and striking from the
// action ring, the keys pressed a few frames apart, the pointer left on a
// unit's head. Measured in the frames presented: the side panel's lines
// beside a unit on the board's top rows, a tooltip opened near the panel, the
// ring with a unit ahead, a strike's damage with the ring around it.
// OST_COVERED_FRAMES=folder keeps the frames measured as BMPs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/render.h"
#include "battle/draw/unit_draw.h"
#include "battle/input/input.h"
#include "battle/rules/decision.h"
#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "common/battle_setup.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"

#include "battle_world_fixture.h"
#include "text/cp949.h"
#include "text_readability.h"

namespace ost {
namespace {

namespace hl = plat::headless;
namespace fs = std::filesystem;

struct TBox {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // screen; X1, Y1 just past it
  bool Meets(const TBox& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
};

// The acting unit's side panel and portrait on the screen.
TBox PanelBox() {
  const TBattleImage* p = BattleImages[1139].get();
  return p ? TBox{20, 40, 20 + p->Width(), 40 + p->Height()} : TBox{};
}
TBox PortraitBox(const TBattleUnit& a) {
  const TBattleImage* p = a.Kind <= 7 ? BattleImages[1145 + a.Kind].get() : nullptr;
  return p ? TBox{500, 50, 500 + p->Width(), 50 + p->Height()} : TBox{};
}
TBox PictureBox(const TBattleUnit& u) {
  return TBox{DrawnLeft(u) - ViewX, DrawnTop(u) - ViewY, DrawnLeft(u) + DrawnWidth(u) - ViewX,
              DrawnTop(u) + DrawnHeight(u) - ViewY};
}

// An enemy on a neighbouring cell of the hero, with the facing toward it and
// the arrow key that chooses that facing.
int32_t EnemyNextTo(const TBattleUnit& h, uint16_t& key, int32_t& facing) {
  struct TStep {
    int dx, dy;
    uint16_t key;
    int32_t facing;
  };
  for (const TStep s : {TStep{1, 0, 39, kFacingPlusX}, TStep{-1, 0, 37, kFacingMinusX},
                        TStep{0, 1, 40, kFacingPlusY}, TStep{0, -1, 38, kFacingMinusY}}) {
    const int32_t n = BattleMap->GetCell(kBattleLayerOccupancy, h.X + s.dx, h.Y + s.dy);
    if (n > kMaxHeroes && UnitAt(n) && UnitAt(n)->IsAlive()) {
      key = s.key;
      facing = s.facing;
      return n;
    }
  }
  return 0;
}

class BattleCoveredTest : public battle_test::BattleWorldTest {
 protected:
  // Plays the preset battle as a hand does until done says so (or the frames
  // run out); look is called on every frame presented, after the keys of
  // the frame were chosen.
  void Play(const std::function<void(uint64_t)>& look, const std::function<bool()>& done,
            uint64_t max_frames = 4000) {
    if (circle_) {
      // The story's magic circle: four heroes against two bandits, placed
      // where the battle puts them.
      BattleRequest.Mode = 1;
      BattleRequest.HeroCount = 4;
      BattleRequest.HeroMask = 103;
      BattleRequest.Groups[12].Count = 2;
    } else {
      battle_test::RequestPresetBattle();
    }
    MousePresent = 1;
    hl::SetFocus(true);
    uint64_t last_key = 0;
    hl::SetPresentHook([&](uint64_t frame) {
      if (plat::Terminated()) return;
      // The ground the field prepares for the battle.
      if (!ground_) {
        Basic.ReloadBitmap(Basic.PictureB(), Basic.MakeBitmapName("Vuza", 0));
        ground_ = true;
      }
      if (frame > max_frames || done()) {
        Basic.Close();
        return;
      }
      look(frame);
      // A key at most every eighth frame, as a person taps them.
      if (frame < last_key + 8) return;
      auto press = [&](int vk) {
        hl::PushKey(vk);
        last_key = frame;
      };
      TBattleUnit* a = Actor();
      if (a && a->Id != actor_) {
        actor_ = a->Id;
        turn_frame_ = frame;
      }
      if (!BattleState.RosterBuilt || !a || a->Id > kMaxHeroes) return;
      uint16_t key = 0;
      int32_t facing = 0;
      const int32_t enemy = EnemyNextTo(*a, key, facing);
      switch (BattleWaiting) {
        case TBattleWait::Facing:
          // The arrow toward the enemy, then Enter once it stands chosen.
          if (enemy && !turned_) {
            turned_ = true;
            press(key);
          } else if (frame >= last_key + 8) {
            turned_ = false;
            press(13);
          }
          break;
        case TBattleWait::Ring: {
          // The first strike from the ring; with the ring back after it, a
          // heavy blow or a skill from the list when asked for; then the
          // turn ends. The ring stands a few frames before each key, and is
          // turned to the entry wanted one key at a time.
          if (frame < last_key + 12) break;
          const TRingMenu* ring = BattleRingOpen;
          int32_t want = -1;
          int* taken = nullptr;
          if (ring && ring->Count == 6 && enemy) {
            if (a->AttackActions == 0 && a->AP >= 5 && strikes_ < max_strikes_)
              want = 0, taken = &strikes_;
            else if (a->AttackActions > 0 && a->AP >= 10 && heavies_ < max_heavies_)
              want = 5, taken = &heavies_;
            else if (a->AttackActions > 0 && skills_ < max_skills_)
              want = 2, taken = &skills_;
          }
          if (want < 0) {
            press(32);
          } else if (ring->Offset != want) {
            press((want - ring->Offset + 6) % 6 <= 3 ? 37 : 39);
          } else {
            ++*taken;
            press(13);
          }
          break;
        }
        case TBattleWait::List:
          // The skill list opens on a skill: it is taken.
          press(13);
          break;
        case TBattleWait::None:
          // The walk step stands a second before the hand moves.
          if (a->Mode != kModeChoosingMove || frame < turn_frame_ + 10) break;
          // Next to an enemy: walk nowhere (to the facing); else end the
          // turn and let the enemies come.
          press(enemy ? 13 : 32);
          break;
        default: press(27); break;
      }
    });
    RunApplication();
  }
  static void Keep(const std::string& name) {
    if (const char* keep = std::getenv("OST_COVERED_FRAMES")) hl::SaveFrame((fs::path(keep) / (name + ".bmp")).string());
  }

  int strikes_ = 0, heavies_ = 0, skills_ = 0;
  int max_strikes_ = 6, max_heavies_ = 0, max_skills_ = 0;
  bool turned_ = false;
  bool ground_ = false;
  bool circle_ = false;
  int32_t actor_ = 0;
  uint64_t turn_frame_ = 0;
};

// The text recorder, made once the game has made its text renderer (the
// frames before it are not measured).
struct TLateRecorder {
  std::unique_ptr<test::TextRecorder> Recorder;
  test::TextRecorder& Get() {
    if (!Recorder) Recorder = std::make_unique<test::TextRecorder>();
    return *Recorder;
  }
};

#define NEED_WORLD() \
  if (!HasWorld()) GTEST_SKIP() << "the sample world is not built"

// What draw puts on an empty back buffer, in screen pixels, with kKey where
// it drew nothing.
constexpr uint16_t kKey = 0xF81F;
std::vector<uint16_t> Drawn(const std::function<void()>& draw) {
  Basic.LockBackBuffer();
  for (int y = 0; y < 480; ++y) std::fill_n(Basic.BackBuffer->Row(y), 640, kKey);
  draw();
  std::vector<uint16_t> out(640 * 480);
  for (int y = 0; y < 480; ++y) std::copy_n(Basic.BackBuffer->Row(y), 640, out.begin() + y * 640);
  Basic.UnlockBackBuffer();
  return out;
}
// The share of what draw puts down that the frame shows as drawn.
double ShownShare(const std::vector<uint16_t>& frame, const std::function<void()>& draw) {
  const std::vector<uint16_t> d = Drawn(draw);
  size_t all = 0, shown = 0;
  for (size_t i = 0; i < d.size() && i < frame.size(); ++i) {
    if (d[i] == kKey) continue;
    ++all;
    shown += frame[i] == d[i];
  }
  return all ? double(shown) / double(all) : 0;
}

// A unit next to the panel, a tooltip opened there: in every frame of the
// battle's first turns in which a unit's picture reaches into the side
// panel, the panel's lines can be read; the pointer left on the head of the
// enemy nearest the panel opens a tooltip that keeps off the panel and the
// portrait.
TEST_F(BattleCoveredTest, ThePanelsLinesAndATooltipByThePanelStayInSight) {
  NEED_WORLD();
  circle_ = true;
  TLateRecorder late;
  std::string unreadable;
  int by_panel = 0, tooltips = 0, over_panel = 0;
  int32_t pointed_turn = -1, turns = 0, last_actor = 0;
  Play(
      [&](uint64_t frame) {
        test::TextRecorder& recorder = late.Get();
        const TBattleUnit* a = Actor();
        if (!BattleState.RosterBuilt || !a || a->Mode == kModeIdle) {
          recorder.Clear();
          return;
        }
        if (a->Id != last_actor) {
          ++turns;
          last_actor = a->Id;
        }
        const std::vector<uint16_t>& shown = hl::PresentedFrame();
        const TBox panel = PanelBox(), portrait = PortraitBox(*a);
        bool unit_by_panel = false;
        for (int32_t n = 1; n <= kMaxBattleUnits; ++n)
          if (const TBattleUnit* u = UnitAt(n); u && !u->Dead && PictureBox(*u).Meets(panel)) unit_by_panel = true;
        bool tooltip = false;
        for (size_t t = 0; t < recorder.Texts().size(); ++t) {
          const test::TextRecorder::TText& x = recorder.Texts()[t];
          const int sx = x.X - ViewX, sy = x.Y - ViewY;
          // The tooltip: its "Level:" line 33 below its top, 10 in.
          if (x.Bytes.rfind("Level:", 0) == 0) {
            tooltip = true;
            ++tooltips;
            const TBox box{sx - 10, sy - 33, sx + 90, sy + 67};
            if (box.Meets(panel) || box.Meets(portrait)) {
              ++over_panel;
              Keep("tooltip_over_panel_" + std::to_string(frame));
            }
          }
          // The panel's lines.
          if ((unit_by_panel || tooltip) && sx >= panel.X0 && sx < panel.X1 && sy >= panel.Y0 && sy < panel.Y1) {
            const test::TextRecorder::TMeasure m = recorder.Measure(t, shown);
            if (m.Covered > 0 || m.Share() < 0.9) {
              unreadable += "\n  frame " + std::to_string(frame) + ": \"" + test::ReadableBytes(x.Bytes) + "\" " +
                            std::to_string(m.Contrasted) + " of " + std::to_string(m.Glyphs) + ", " +
                            std::to_string(m.Covered) + " covered";
              Keep("panel_" + std::to_string(frame));
            }
          }
        }
        if (unit_by_panel) ++by_panel;
        recorder.Clear();
        // The hand leaves the pointer on the head of the enemy nearest the
        // panel, once a hero's turn.
        if (a->Id <= kMaxHeroes && a->Mode == kModeChoosingMove && pointed_turn != turns) {
          const TBattleUnit* nearest = nullptr;
          int best = 1 << 30;
          for (int32_t n = kMaxHeroes + 1; n <= kMaxBattleUnits; ++n) {
            const TBattleUnit* u = UnitAt(n);
            if (!u || !u->IsAlive()) continue;
            const TBox b = PictureBox(*u);
            const int d = std::max(0, b.Y0 - panel.Y1) + std::max(0, b.X0 - panel.X1);
            if (d < best) best = d, nearest = u;
          }
          if (nearest) {
            pointed_turn = turns;
            hl::PushMouseMove(DrawnLeft(*nearest) + 20 - ViewX, DrawnTop(*nearest) + 20 - ViewY);
          }
        }
      },
      [&] { return turns > 12; });
  EXPECT_GT(by_panel, 0) << "no unit stood by the panel";
  EXPECT_GT(tooltips, 0) << "no tooltip was opened";
  EXPECT_EQ(over_panel, 0) << "tooltips over the panel or the portrait";
  EXPECT_EQ(unreadable, "") << "panel lines that cannot be read";
}

// The battles the strikes are played in: the preset one, and the story's
// circle, where the hand also takes a heavy blow and a skill from the list
// once the ring is back after a strike.
struct TStrikesCase {
  const char* Name;
  bool Circle;
  int Heavies, Skills;
};
void PrintTo(const TStrikesCase& c, std::ostream* os) { *os << c.Name; }
class BattleStrikesShownTest : public BattleCoveredTest, public ::testing::WithParamInterface<TStrikesCase> {};

// The ring with a unit ahead, a strike's damage shown with the ring around
// the hero before and after it: while the facing is chosen the cell ahead
// is the reach and the enemy on it is lit, the facing arrows lie over the
// units and the points label keeps clear of them; in every frame of the
// action ring the enemy the strike reaches shows (its own pixels, lit, where
// no entry lies over it and about one in two where one does), and the points
// label keeps off the side panel; every text of the frames from the strike
// to the ring's return can be read. The pop-ups (the damage and heal figures,
// the hit points, the combo) of every strike of the battle, the heroes' and
// the enemies' and their reactions', stand in frames of their own: no frame
// that shows one shows the ring, and every text of it can be read.
TEST_P(BattleStrikesShownTest, TheUnitAStrikeReachesAndItsDamageStayInSight) {
  NEED_WORLD();
  circle_ = GetParam().Circle;
  max_heavies_ = GetParam().Heavies;
  max_skills_ = GetParam().Skills;
  TLateRecorder late;
  std::string unreadable;
  int facing_frames = 0, ring_frames = 0, damage_frames = 0;
  double worst_unit = 1, worst_under = 1, worst_lit = 1, worst_arrows = 1;
  int rings_over_unit = 0;
  int label_on_arrows = 0, label_on_panel = 0, reach_wrong = 0, rings_after_damage = 0;
  int popup_frames = 0, enemy_popup_frames = 0, popups_with_ring = 0;
  bool after_strike = false;
  const std::string damage_word = Cp949FromUtf8("체력감소");
  const std::string popup_words[] = {damage_word, Cp949FromUtf8("체력:"), Cp949FromUtf8("체력회복:")};
  Play(
      [&](uint64_t frame) {
        test::TextRecorder& recorder = late.Get();
        const std::vector<uint16_t>& shown = hl::PresentedFrame();
        const TBattleUnit* a = Actor();
        const bool hero = BattleState.RosterBuilt && a && a->Id <= kMaxHeroes;
        uint16_t key = 0;
        int32_t facing = 0;
        const int32_t enemy = hero ? EnemyNextTo(*a, key, facing) : 0;
        if (hero && enemy && BattleWaiting == TBattleWait::Facing && BattleLook.ReachUnit == enemy) {
          ++facing_frames;
          const TBattleUnit& e = *UnitAt(enemy);
          if (BattleLook.ReachCount < 1 || !(BattleLook.ReachCells[0] == TPoint{e.X, e.Y})) ++reach_wrong;
          const double lit = ShownShare(shown, [&] { ShadeSprite(DrawnLeft(e), DrawnTop(e), UnitSprite(e), 20); });
          worst_lit = std::min(worst_lit, lit);
          // The arrows as the facing step draws them: the chosen one plain.
          const int32_t cx = a->AnchorX() + 3, cy = a->AnchorY() - 4;
          constexpr int32_t kDX[4] = {-22, 22, -22, 22}, kDY[4] = {8, 8, -8, -8};
          constexpr int32_t kFacing[4] = {kFacingPlusY, kFacingPlusX, kFacingMinusX, kFacingMinusY};
          TBox arrows{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
          auto draw_arrows = [&] {
            for (int32_t i = 0; i < 4; ++i) {
              const TSprite* sp = BattleSpriteOf(20 + i);
              const int32_t x = cx + kDX[i] - sp->Width / 2, y = cy + kDY[i] - sp->Height / 2;
              arrows = TBox{std::min(arrows.X0, x - ViewX), std::min(arrows.Y0, y - ViewY),
                            std::max(arrows.X1, x + sp->Width - ViewX), std::max(arrows.Y1, y + sp->Height - ViewY)};
              if (kFacing[i] == facing)
                PutSprite(x, y, sp);
              else
                ShadeSprite(x, y, sp, -40);
            }
          };
          worst_arrows = std::min(worst_arrows, ShownShare(shown, draw_arrows));
          for (const test::TextRecorder::TText& t : recorder.Texts())
            if (t.Bytes == "PTS") {
              const int sx = t.X - ViewX, sy = t.Y - ViewY;
              if (TBox{sx - 2, sy - 2, sx + 26, sy + 18}.Meets(arrows)) ++label_on_arrows;
            }
          Keep("facing_" + std::to_string(frame));
        }
        // A pop-up's frame: its unit's pop-ups stand, or one of its words
        // is drawn.
        bool popup = BattleShown().PopUpUnit != 0;
        for (const test::TextRecorder::TText& t : recorder.Texts())
          popup |= std::find(std::begin(popup_words), std::end(popup_words), t.Bytes) != std::end(popup_words);
        bool measured = false;
        if (popup) {
          ++popup_frames;
          if (!hero) ++enemy_popup_frames;
          if (BattleRingOpen) {
            ++popups_with_ring;
            Keep("popup_with_ring_" + std::to_string(frame));
          }
          unreadable += recorder.Unreadable(shown, "pop-up frame " + std::to_string(frame));
          measured = true;
        }
        // The points label over a ring: its number, then "PTS".
        if (hero && BattleRingOpen)
          for (size_t t = 1; t < recorder.Texts().size(); ++t)
            if (recorder.Texts()[t].Bytes == "PTS") {
              const test::TextRecorder::TText& n = recorder.Texts()[t - 1];
              const int sx = n.X - ViewX, sy = n.Y - ViewY, end = recorder.Texts()[t].X - ViewX + 24;
              if (TBox{sx - 2, sy - 2, end + 2, sy + 18}.Meets(PanelBox())) {
                ++label_on_panel;
                Keep("label_on_panel_" + std::to_string(frame));
              }
            }
        if (hero && BattleWaiting == TBattleWait::Ring && BattleRingOpen && BattleRingOpen->Count == 6) {
          const int32_t reached = FacingReach(a->Id, a->Facing).Unit;
          if (const TBattleUnit* e = UnitAt(reached)) {
            ++ring_frames;
            // The entries' boxes as the ring stands.
            const TRingMenu& ring = *BattleRingOpen;
            std::vector<TBox> entries;
            for (int32_t k = 0; k < ring.Count; ++k) {
              const int32_t p = RingPlaceOf(k, ring.Offset, ring.Count);
              const TSprite* sp = BattleSpriteOf(RingPicture(ring, k, p));
              int32_t x = 0, y = 0;
              RingPoint(ring, ring.Angles[size_t(p)], x, y);
              if (sp)
                entries.push_back(TBox{x - sp->Width / 2 - ViewX, y - sp->Height / 2 - ViewY,
                                       x - sp->Width / 2 + sp->Width - ViewX, y - sp->Height / 2 + sp->Height - ViewY});
            }
            const std::vector<uint16_t> unit =
                Drawn([&] { PutSprite(DrawnLeft(*e), DrawnTop(*e), UnitSprite(*e)); });
            size_t all = 0, all_shown = 0, under = 0, under_shown = 0;
            for (int y = 0; y < 480; ++y)
              for (int x = 0; x < 640; ++x) {
                const size_t i = size_t(y) * 640 + size_t(x);
                if (unit[i] == kKey) continue;
                const bool shows = shown[i] == unit[i];
                ++all;
                all_shown += shows;
                const TBox px{x, y, x + 1, y + 1};
                if (std::any_of(entries.begin(), entries.end(), [&](const TBox& b) { return b.Meets(px); })) {
                  ++under;
                  under_shown += shows;
                }
              }
            const double share = all ? double(all_shown) / double(all) : 0;
            const double share_under = under ? double(under_shown) / double(under) : 1;
            if (share < worst_unit || share_under < worst_under) Keep("ring_" + std::to_string(frame));
            worst_unit = std::min(worst_unit, share);
            worst_under = std::min(worst_under, share_under);
            if (under > 0) ++rings_over_unit;
          }
          if (after_strike) {
            after_strike = false;
            if (damage_frames > 0) ++rings_after_damage;
            if (!measured) unreadable += recorder.Unreadable(shown, "the ring back after the strike");
          }
        } else if (hero && a->AttackActions > 0) {
          // From the strike to the ring's return.
          after_strike = true;
          bool damage = false;
          for (const test::TextRecorder::TText& t : recorder.Texts()) damage |= t.Bytes == damage_word;
          if (damage) {
            ++damage_frames;
            Keep("damage_" + std::to_string(frame));
          }
          if (!measured) unreadable += recorder.Unreadable(shown, "frame " + std::to_string(frame));
        }
        recorder.Clear();
      },
      [&] {
        return damage_frames > 0 && rings_after_damage > 0 && heavies_ >= max_heavies_ && skills_ >= max_skills_ &&
               enemy_popup_frames > 0;
      });
  EXPECT_GT(facing_frames, 0);
  EXPECT_GT(ring_frames, 0);
  EXPECT_GT(damage_frames, 0);
  EXPECT_EQ(reach_wrong, 0) << "the cell ahead is not the reach shown";
  EXPECT_GE(worst_lit, 0.6) << "the enemy ahead is not lit while the facing is chosen";
  EXPECT_GE(worst_arrows, 0.95) << "the facing arrows lie under something";
  EXPECT_EQ(label_on_arrows, 0) << "the points label runs into the facing arrows";
  // (Units standing in front of it cover it as they stand.)
  EXPECT_GT(rings_over_unit, 0) << "no entry lay over the unit ahead";
  EXPECT_GE(worst_unit, 0.6) << "the unit the strike reaches is hidden in the ring";
  EXPECT_GE(worst_under, 0.35) << "the ring's entries hide the unit the strike reaches";
  EXPECT_EQ(label_on_panel, 0) << "the points label over the ring lies on the side panel";
  EXPECT_GT(enemy_popup_frames, 0) << "no pop-up in an enemy's turn";
  EXPECT_EQ(heavies_, max_heavies_);
  EXPECT_EQ(skills_, max_skills_);
  EXPECT_EQ(popups_with_ring, 0) << "pop-ups in frames of the ring, of " << popup_frames;
  EXPECT_EQ(unreadable, "");
}

INSTANTIATE_TEST_SUITE_P(Battles, BattleStrikesShownTest,
                         ::testing::Values(TStrikesCase{"Preset", false, 0, 0}, TStrikesCase{"Circle", true, 1, 1}),
                         [](const ::testing::TestParamInfo<TStrikesCase>& c) { return std::string(c.param.Name); });

}  // namespace
}  // namespace ost
