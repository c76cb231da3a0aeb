// ostrevane-headless DATA_DIR SCRIPT [--max-ms N] [--rgb555] [--expect-close]
//                    [--battle-result 1|2 [--stand-in N,...]] [--auto-battle [win|lose|plain]]
//                    [--seed N] [--arg ARG] [--user-dir DIR]
// Runs the whole game on the headless backend in DATA_DIR (the game's data
// folder; the folder of what the game writes for itself, the save and
// "Map.Inf", is DIR, by default DATA_DIR too) with the timed input
// events of SCRIPT, counted in presented frames. Exits when the game closes
// (with the game's exit code) or one pump after the script's last event has
// been delivered (0); with --expect-close the game must close by itself.
// While the game runs no frames (deactivated or minimised), the events up to
// the activation or restore that brings them back follow one pump apart.
// While the title or the ending waits for a key without presenting frames
// (a picture standing after its fade, a text page), the script's frames go
// on at the pace of the frames presented before: the virtual clock moves on
// to the next line's time and the line comes then, and the later ones count
// on from it.
// Virtual time is limited (default 10 minutes): running out of it exits
// with 3, and so does a game left waiting for input that no line can bring
// ("stuck": the script has no more lines, with --expect-close, or its next
// line waits for a scene or a state that does not come); a screenshot that cannot
// be written with 4. Screenshots are
// written relative to the working directory of the runner. --arg gives the
// game the first program argument it would get on the command line ("/H"
// for the battle's key help). With --battle-result every battle ends on its
// first frame, unfought, with that result (1 won, 2 lost), for quick runs of
// the field's story; without it battles are fought. --stand-in limits that to
// the battles of those numbers in the run (1 the first); the others are fought. With --auto-battle the
// heroes' side of every battle is played by the automatic player (to win,
// with "plain" by walking up and striking only, or with "lose" to lose), and the run does not stop while a battle goes on,
// even when the script has ended. Each battle's request is logged to standard
// error as a "battle request:" line, and its end as a "battle result:" line;
// every battle unit's change of cell as "battle: unit N moves to X,Y" and each
// battle's result again as "battle: result R". --seed N shifts the virtual
// clock that reseeds the random generator by N × 7919 ms (the clock itself is
// not changed), so that the same script can be played with other rolls.
// Environment: OST_AUTO_LOG=1 logs the automatic player's turns and actions,
// each change of a battle unit's hit points and who is left standing;
// OST_AUTO_HEROES (kind digits, e.g. "0156") overrides its choice of heroes;
// OST_FRAME_LOG=FILE appends a line "<frame number> <virtual ms> <hash>" to
// FILE for every presented frame (the hash: FNV-1a 32 over the frame's pixel
// bytes, 8 hex digits), so runs of two builds can be compared frame by frame.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/auto_battle.h"
#include "app/game.h"
#include "common/battle_setup.h"
#include "shell/options.h"
#include "shell/scene_hooks.h"
#include "autoplay/headless_script.h"
#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/rules/shown.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/input/input.h"
#include "battle/draw/render.h"
#include "battle/input/loops.h"
#include "platform/headless.h"
#include "platform/quit_signals.h"
#include "platform/random.h"
#include "platform/time.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/options.h"
#include "shell/scene_hooks.h"

namespace {

using ost::runner::TScriptEvent;
namespace hl = plat::headless;

enum class GateState { Wait, Go, Drop };

uint64_t seed_shift_ms = 0;  // --seed
uint64_t ShiftedTickMs() { return plat::SystemTickMs() + seed_shift_ms; }

bool BattleFought() {
  return ost::Options.Scene == ost::kSceneBattle && ost::BattleState.RosterBuilt &&
         ost::BattleState.EndCode == 0;
}

// The hero acting now, or null.
const ost::TBattleUnit* ActingHero() {
  if (!BattleFought()) return nullptr;
  const ost::TBattleUnit* a = ost::Actor();
  return a && a->Id >= 1 && a->Id <= ost::kMaxHeroes ? a : nullptr;
}

GateState GateNow(TScriptEvent::Gate gate) {
  using G = TScriptEvent::Gate;
  const bool battle = ost::Options.Scene == ost::kSceneBattle;
  const ost::TBattleUnit* hero = ActingHero();
  switch (gate) {
    case G::Placing:
      if (battle && ost::BattleState.RosterBuilt) return GateState::Drop;
      // Not while the camera pans to the next start cell: nothing reads keys then.
      return battle && ost::BattleMap && !ost::BattlePan().On ? GateState::Go : GateState::Wait;
    case G::Hero: return hero && hero->Mode == ost::kModeChoosingMove ? GateState::Go : GateState::Wait;
    case G::Facing:
      // The facing is asked once the walk's last step has slid home.
      return hero && hero->Mode == ost::kModeMoving && ost::BattleOffset(hero->Id).X == 0 &&
                     ost::BattleOffset(hero->Id).Y == 0
                 ? GateState::Go
                 : GateState::Wait;
    case G::Battle: return BattleFought() ? GateState::Go : GateState::Wait;
    case G::Field: return ost::Options.Scene == ost::kSceneField ? GateState::Go : GateState::Wait;
    case G::None: break;
  }
  return GateState::Go;
}

// The test seam of a fought battle: one side loses all its hit points.
void WipeBattleSide(bool heroes) {
  if (!BattleFought()) return;
  const int first = heroes ? 1 : ost::kMaxHeroes + 1, last = heroes ? ost::kMaxHeroes : ost::kMaxBattleUnits;
  for (int n = first; n <= last; ++n)
    if (ost::BattleUnits[n]) ost::BattleUnits[n]->HP = -1;
}

// Logs every battle unit's change of cell and each battle's result, so runs
// can be checked by their output.
struct TBattleLog {
  int cells[ost::kMaxBattleUnits + 1][2] = {};
  int hp[ost::kMaxBattleUnits + 1] = {};
  const bool log_hp = std::getenv("OST_AUTO_LOG") != nullptr;  // and each change of hit points
  int result = 0;
  void OnPresent() {
    if (ost::Options.Scene == ost::kSceneBattle && ost::BattleState.RosterBuilt) {
      for (int n = 1; n <= ost::kMaxBattleUnits; ++n) {
        const ost::TBattleUnit* u = ost::BattleUnits[n].get();
        int* c = cells[n];
        if (!u) {
          c[0] = c[1] = 0;
          continue;
        }
        if (c[0] == 0) {
          c[0] = u->X;
          c[1] = u->Y;
        } else if (c[0] != u->X || c[1] != u->Y) {
          c[0] = u->X;
          c[1] = u->Y;
          std::fprintf(stderr, "ostrevane-headless: battle: unit %d moves to %d,%d\n", n, u->X, u->Y);
        } else if (log_hp && u->HP != hp[n]) {
          std::fprintf(stderr, "ostrevane-headless: battle: unit %d hp %d -> %d (actor %d)\n", n, hp[n],
                       int(u->HP), int(ost::CurrentActor));
        }
        hp[n] = u->HP;
      }
    } else {
      for (auto& c : cells) c[0] = c[1] = 0;
    }
    const int r = int(ost::BattleRequest.Result);
    if (r != result && r != 0) {
      std::fprintf(stderr, "ostrevane-headless: battle: result %d\n", r);
      if (std::getenv("OST_AUTO_LOG")) {
        // Who is left standing, with how many hit points.
        std::ostringstream line;
        line << "ostrevane-headless: battle: standing";
        for (int n = 1; n <= ost::kMaxBattleUnits; ++n) {
          const ost::TBattleUnit* u = ost::BattleUnits[n].get();
          if (u && u->IsAlive()) line << ' ' << n << ':' << u->HP;
        }
        std::fprintf(stderr, "%s\n", line.str().c_str());
      }
    }
    result = r;
  }
};

struct TRunner {
  std::vector<TScriptEvent> events;
  size_t next = 0;
  uint64_t max_ms = 600000;
  bool timed_out = false;
  bool shot_failed = false;
  bool expect_close = false;
  bool auto_battle = false;
  int pumps_after_end = -1;  // pumps since the last event's input was delivered
  // A "wait SCENE" line holds the events back until that scene has started
  // once more; the later lines' frames then count on from the line's frame.
  int scene_starts[4] = {};
  int wait_scene = -1;
  int starts_at_wait = 0;
  uint64_t waited_frame = 0;
  int64_t offset = 0;  // presented frames that the waits added (or took away)
  // The virtual times of the last presented frames, for the pace at which
  // the script's frames go on while the game waits without presenting.
  static constexpr size_t kPaceFrames = 16;
  uint64_t present_ms[kPaceFrames] = {};
  uint64_t presents_seen = 0;

  // Starts the wait of e; true when e was a wait.
  bool BeginWait(const TScriptEvent& e) {
    if (e.What != TScriptEvent::Kind::Wait) return false;
    wait_scene = e.Code;
    starts_at_wait = scene_starts[e.Code];
    waited_frame = e.Frame;
    return true;
  }
  uint64_t delivered_at = 0;  // pumps and polls when the last event went out
  uint64_t held_at = 0;       // frame of the last held event
  size_t held_index = SIZE_MAX;  // the held event waiting, and for how many frames in a row
  int held_streak = 0;          // its state has held

  void Deliver(const TScriptEvent& e, uint64_t at_poll) {
    using K = TScriptEvent::Kind;
    hl::Event ev;
    ev.at_poll = at_poll;
    switch (e.What) {
      case K::Key: hl::PushKey(e.Code, at_poll); return;
      case K::KeyDown: ev.kind = hl::Event::Kind::KeyDown; ev.code = e.Code; break;
      case K::KeyUp: ev.kind = hl::Event::Kind::KeyUp; ev.code = e.Code; break;
      case K::Click: hl::PushClick(e.X, e.Y, e.Code, at_poll); return;
      case K::Move: hl::PushMouseMove(e.X, e.Y, at_poll); return;
      case K::Line:
        if (ost::Options.Scene == ost::kSceneField && ost::SceneHooks.ExecuteScriptLine)
          ost::SceneHooks.ExecuteScriptLine(e.File);
        return;
      case K::Shot:
        if (!hl::SaveFrame(e.File)) {
          std::fprintf(stderr, "ostrevane-headless: cannot save %s\n", e.File.c_str());
          shot_failed = true;
        }
        return;
      case K::Activate: ev.kind = hl::Event::Kind::Activate; break;
      case K::Deactivate: ev.kind = hl::Event::Kind::Deactivate; break;
      case K::Minimize: ev.kind = hl::Event::Kind::Minimize; break;
      case K::Restore: ev.kind = hl::Event::Kind::Restore; break;
      case K::Close: ev.kind = hl::Event::Kind::Close; break;
      case K::Wait: return;
      case K::Wipe: WipeBattleSide(e.Code == 1); return;
    }
    hl::Push(ev);
  }

  void DeliverDue(uint64_t frames) {
    if (wait_scene >= 0) {
      if (scene_starts[wait_scene] <= starts_at_wait) return;
      wait_scene = -1;
      offset = int64_t(frames) - int64_t(waited_frame);
    }
    while (next < events.size() && int64_t(events[next].Frame) + offset <= int64_t(frames)) {
      const TScriptEvent& e = events[next];
      if (e.When != TScriptEvent::Gate::None) {
        const GateState g = GateNow(e.When);
        if (g == GateState::Drop) {
          ++next;
          continue;
        }
        // The state must hold for two frames in a row (a walk passes through
        // its facing state between two steps), and the input before it must
        // be used up: taken by a poll (its window event may wait longer, the
        // battle's loops do not pump), no key left in the battle's key ring,
        // and two frames since the previous held event.
        if (held_index != next) {
          held_index = next;
          held_streak = 0;
        }
        held_streak = g == GateState::Go ? held_streak + 1 : 0;
        if (held_streak < 2 || hl::PumpCount() <= delivered_at || ost::KeyRing.Head != ost::KeyRing.Tail ||
            frames < held_at + 2)
          return;
        held_at = frames;
      }
      ++next;
      if (BeginWait(e)) return;
      Deliver(e, 0);
      delivered_at = hl::PumpCount();
      if (e.What == TScriptEvent::Kind::Deactivate || e.What == TScriptEvent::Kind::Minimize)
        DeliverUntilFramesResume();
    }
  }

  // A full-screen game that loses activation, or a minimised one, runs no
  // frames: the events up to the one that brings the frames back follow one
  // pump apart.
  void DeliverUntilFramesResume() {
    for (uint64_t poll = 1; next < events.size(); ++poll) {
      const TScriptEvent& e = events[next++];
      if (BeginWait(e)) return;
      Deliver(e, poll);
      if (e.What == TScriptEvent::Kind::Activate || e.What == TScriptEvent::Kind::Restore) return;
    }
  }

  void OnPresent() { present_ms[presents_seen++ % kPaceFrames] = hl::Now(); }

  // Milliseconds a presented frame took, over the last frames (1 at least).
  uint64_t FramePace() const {
    if (presents_seen < 2) return 1;
    const uint64_t n = std::min<uint64_t>(presents_seen, kPaceFrames);
    const uint64_t newest = present_ms[(presents_seen - 1) % kPaceFrames];
    const uint64_t oldest = present_ms[(presents_seen - n) % kPaceFrames];
    return std::max<uint64_t>(1, (newest - oldest) / (n - 1));
  }

  // The title and the ending wait for a key without presenting (a picture
  // standing after its fade, a text page): the script's frames go on at the
  // pace of the frames presented before, so the virtual clock moves on to
  // the next line's time and the line comes then; the lines after it count
  // on from it. Held lines (a gate, a wait for a scene) and the other
  // scenes, which present while they wait, are left alone. True when a line
  // was taken.
  bool OnRest() {
    const bool waits_still = ost::Options.Scene == ost::kSceneTitle || ost::Options.Scene == ost::kSceneEnding;
    if (!waits_still || next >= events.size() || wait_scene >= 0 || plat::Terminated()) return false;
    const uint64_t frames = hl::PresentCount();
    const int64_t ahead = int64_t(events[next].Frame) + offset - int64_t(frames);
    if (ahead > 0) {
      hl::AdvanceTime(uint64_t(ahead) * FramePace());
      offset -= ahead;
    }
    const size_t before = next;
    DeliverDue(frames);
    return next != before;
  }

  void OnPump() {
    if (hl::Now() > max_ms && !plat::Terminated()) {
      std::fprintf(stderr, "ostrevane-headless: out of time after %llu frames\n",
                   (unsigned long long)hl::PresentCount());
      timed_out = true;
      ost::Basic.Close();
      return;
    }
    if (next < events.size() || expect_close) return;
    // An automatic battle plays on after the script's last line.
    if (auto_battle && ost::Options.Scene == ost::kSceneBattle) return;
    // The script has ended: let the queued input reach the game, then stop.
    if (hl::PendingEvents() > 0) return;
    if (++pumps_after_end >= 2 && !plat::Terminated()) ost::Basic.Close();
  }
};

// One line with the whole request: mode, heroes, the groups in use (count,
// then level@x,y per unit), the music and the battle's kind.
void LogBattleRequest() {
  const ost::TBattleRequest& r = ost::BattleRequest;
  std::ostringstream line;
  line << "battle request: mode " << int(r.Mode) << " heroes " << int(r.HeroCount) << " mask " << int(r.HeroMask);
  for (int k = 0; k < 15; ++k) {
    const ost::TBattleGroup& g = r.Groups[k];
    if (g.Count == 0) continue;
    line << " group " << k << " count " << int(g.Count);
    for (int i = 0; i < g.Count && i < 10; ++i)
      line << ' ' << int(g.Levels[i]) << '@' << int(g.Cells[i].X) << ',' << int(g.Cells[i].Y);
  }
  line << " music '" << r.Music << "' kind " << int(ost::SystemMessage.BattleKind);
  std::fprintf(stderr, "ostrevane-headless: %s\n", line.str().c_str());
}

bool ReadText(const std::string& path, std::string* out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out->append(buf, n);
  std::fclose(f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  TRunner runner;
  bool rgb555 = false;
  int battle_result = 0;  // 0: battles are fought
  std::vector<int> stand_in;  // --stand-in: the battles that battle_result ends; empty all
  bool auto_battle = false;
  ost::TAutoBattle::TGoal goal = ost::TAutoBattle::TGoal::Win;
  std::vector<std::string> positional;
  std::string user_dir;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--max-ms" && i + 1 < args.size()) {
      runner.max_ms = std::strtoull(args[++i].c_str(), nullptr, 10);
    } else if (args[i] == "--expect-close") {
      runner.expect_close = true;
    } else if (args[i] == "--rgb555") {
      rgb555 = true;
    } else if (args[i] == "--battle-result" && i + 1 < args.size() &&
               (args[i + 1] == "1" || args[i + 1] == "2")) {
      battle_result = args[++i][0] - '0';
    } else if (args[i] == "--auto-battle") {
      auto_battle = true;
      if (i + 1 < args.size() && ost::ParseAutoBattleGoal(args[i + 1].c_str(), goal)) ++i;
    } else if (args[i] == "--stand-in" && i + 1 < args.size()) {
      const std::string list = args[++i];
      for (size_t at = 0; at <= list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const int n = std::atoi(list.substr(at, comma - at).c_str());
        if (n > 0) stand_in.push_back(n);
        at = comma + 1;
      }
    } else if (args[i] == "--seed" && i + 1 < args.size()) {
      seed_shift_ms = std::strtoull(args[++i].c_str(), nullptr, 10) * 7919;
    } else if (args[i] == "--user-dir" && i + 1 < args.size()) {
      user_dir = args[++i];
    } else if (args[i] == "--arg" && i + 1 < args.size()) {
      ost::BattleKeyHelp = ost::IsKeyHelpArgument(args[++i]);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2) {
    std::fprintf(stderr,
                 "usage: ostrevane-headless DATA_DIR SCRIPT [--max-ms N] [--rgb555] [--expect-close]\n"
                 "                          [--battle-result 1|2 [--stand-in N,...]]\n"
                 "                          [--auto-battle [win|lose|plain]] [--seed N] [--arg ARG]\n"
                 "                          [--user-dir DIR]\n"
                 "  --battle-result   each battle ends on its first frame, unfought: 1 won, 2 lost\n"
                 "  --auto-battle     the heroes' side of each battle plays itself by keys: walks up\n"
                 "                    to the enemies and strikes (win, the default) or ends every\n"
                 "                    turn at once (lose), or only walks up, faces and strikes\n"
                 "                    (plain: no stances, heavy blows, skills or magic); it\n"
                 "                    chooses the heroes' kinds; the run\n"
                 "                    waits for the battle to end\n"
                 "  --stand-in N,...  only battles of these numbers (1 the first of the run) end\n"
                 "                    unfought with --battle-result's result; the others are fought\n"
                 "  --seed N          other random rolls: the clock that reseeds the generator runs\n"
                 "                    N x 7919 ms ahead\n"
                 "  --arg ARG         the game's first argument (\"/H\": the battle's key help)\n"
                 "  --user-dir DIR    where the save and Map.Inf are written and read (default:\n"
                 "                    DATA_DIR)\n"
                 "SCRIPT lines (FRAME counts presented frames, and goes on at their pace while\n"
                 "a picture or a page stands waiting for a key; FIRST..LAST repeats the line\n"
                 "at every frame of the range; '#' starts a comment):\n"
                 "  at FRAME key VK            press and release a key (virtual-key code 1..255)\n"
                 "  at FRAME down VK           press a key and hold it ...\n"
                 "  at FRAME up VK             ... until this line lets it go\n"
                 "  at FRAME click X Y [left|right]\n"
                 "  at FRAME move X Y\n"
                 "  at FRAME shot FILE         save the frame just presented as a BMP\n"
                 "  at FRAME line TEXT         run TEXT as a line of the field's map script\n"
                 "  at FRAME activate|deactivate|minimize|restore|close\n"
                 "  at FRAME wait SCENE        hold the next lines until SCENE (title, battle,\n"
                 "                             field, ending) has started again; they count on\n"
                 "                             from FRAME then\n"
                 "  at FRAME wipe heroes|enemies  a fought battle's side loses all its hit points\n"
                 "  at FRAME when GATE WHAT ...   held until placing, hero, facing, battle or field\n"
                 "Environment:\n"
                 "  OST_AUTO_LOG=1       log the automatic player's turns, hit points and survivors\n"
                 "  OST_AUTO_HEROES=KINDS  the automatic player's heroes (kind digits, e.g. 0156)\n"
                 "  OST_FRAME_LOG=FILE   append \"<frame> <virtual ms> <pixel hash>\" to FILE for\n"
                 "                       every presented frame (FNV-1a 32, 8 hex digits)\n");
    return 2;
  }
  std::string text, error;
  if (!ReadText(positional[1], &text)) {
    std::fprintf(stderr, "ostrevane-headless: cannot read %s\n", positional[1].c_str());
    return 2;
  }
  if (!ost::runner::ParseScript(text, &runner.events, &error)) {
    std::fprintf(stderr, "ostrevane-headless: %s: %s\n", positional[1].c_str(), error.c_str());
    return 2;
  }
  hl::Reset();
  plat::CatchQuitSignals();  // SIGTERM, SIGINT, SIGHUP end the game as F12 does
  if (rgb555) hl::SetScreenLayout(plat::PixelLayout::Rgb555);
  if (seed_shift_ms) plat::SetRandomizeClock(&ShiftedTickMs);
  plat::SetRoots(positional[0], user_dir.empty() ? positional[0] : user_dir);
  runner.DeliverDue(0);
  runner.auto_battle = auto_battle;
  // The automatic player chooses the heroes' kinds (OST_AUTO_HEROES, a list
  // of kind digits in order of preference, overrides its choice), without
  // the portrait ring and the statistics wait.
  if (auto_battle) ost::HeroChooser = [](int, const std::vector<int>& offered) {
    if (const char* want = std::getenv("OST_AUTO_HEROES"))
      for (const char* p = want; *p; ++p)
        if (std::find(offered.begin(), offered.end(), *p - '0') != offered.end()) return *p - '0';
    return ost::AutoBattleHeroKind(offered);
  };
  // The player's input is taken at the next input poll after it was pushed.
  uint64_t pushed_at = 0;
  ost::TAutoBattle player(ost::TAutoBattleInput{[&pushed_at](int vk) {
                                                  hl::PushKey(vk);
                                                  pushed_at = hl::PumpCount();
                                                },
                                                [&pushed_at](int x, int y) {
                                                  hl::PushMouseMove(x, y);
                                                  pushed_at = hl::PumpCount();
                                                },
                                                [&pushed_at] { return hl::PumpCount() <= pushed_at; }},
                          goal);
  TBattleLog battle_log;
  hl::SetPresentHook([&runner, &player, &battle_log, auto_battle](uint64_t) {
    battle_log.OnPresent();
    runner.OnPresent();
    runner.DeliverDue(hl::PresentCount());
    if (auto_battle) player.OnFrame();
  });
  hl::SetPumpHook([&runner](uint64_t) { runner.OnPump(); });
  hl::SetRestHook([&runner] { return runner.OnRest(); });

  ost::InitGame();
  ost::BattleStandInResult = battle_result;
  // Log each battle's request as the battle scene starts.
  auto start_battle = ost::SceneHooks.Start[ost::kSceneBattle];
  int battles = 0;
  ost::SceneHooks.Start[ost::kSceneBattle] = [start_battle, &battles, &stand_in, battle_result] {
    LogBattleRequest();
    if (std::getenv("OST_AUTO_LOG"))
      std::fprintf(stderr, "ostrevane-headless: battle starts at frame %llu, %llu ms\n",
                   (unsigned long long)hl::PresentCount(), (unsigned long long)hl::Now());
    ++battles;
    if (!stand_in.empty())
      ost::BattleStandInResult =
          std::find(stand_in.begin(), stand_in.end(), battles) != stand_in.end() ? battle_result : 0;
    if (start_battle) start_battle();
  };
  // Count each scene's starts for the script's waits.
  for (int s = 0; s < 4; ++s) {
    auto start = ost::SceneHooks.Start[s];
    ost::SceneHooks.Start[s] = [start, s, &runner] {
      if (start) start();
      ++runner.scene_starts[s];
    };
  }
  auto end_battle = ost::SceneHooks.End[ost::kSceneBattle];
  ost::SceneHooks.End[ost::kSceneBattle] = [end_battle] {
    std::fprintf(stderr, "ostrevane-headless: battle result: %d\n", int(ost::BattleRequest.Result));
    if (std::getenv("OST_AUTO_LOG"))
      std::fprintf(stderr, "ostrevane-headless: battle ended at frame %llu, %llu ms\n",
                   (unsigned long long)hl::PresentCount(), (unsigned long long)hl::Now());
    if (end_battle) end_battle();
  };
  int code = ost::RunApplication();
  for (const hl::Dialog& d : hl::Dialogs())
    std::fprintf(stderr, "ostrevane-headless: message box: %s\n", d.text.c_str());
  // The loop also ends when nothing could happen any more (the game waits
  // for input that no line will bring): a run that had more to do is stuck.
  if (code == 0 && !plat::Terminated() && (runner.next < runner.events.size() || runner.expect_close)) {
    if (runner.next < runner.events.size())
      std::fprintf(stderr,
                   "ostrevane-headless: stuck after %llu frames: the game waits for input, and the script's "
                   "next line (at frame %llu) waits for a scene or a state that does not come\n",
                   (unsigned long long)hl::PresentCount(), (unsigned long long)runner.events[runner.next].Frame);
    else
      std::fprintf(stderr,
                   "ostrevane-headless: stuck after %llu frames: the game waits for input, and the script "
                   "has no more lines\n",
                   (unsigned long long)hl::PresentCount());
    code = 3;
  }
  if (code == 0 && runner.timed_out) code = 3;
  if (code == 0 && runner.shot_failed) code = 4;
  return code;
}
