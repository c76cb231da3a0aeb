// Every text of the sample world's map scripts as the game draws it: each
// speech above its speaker (the hero, or a person at every cell of its
// schedule, with the hero on the step-on cell that makes it speak), each
// floating message and each talk line and answer. The text renderer's
// pixels are caught as they are put, off the screen too, and none may fall
// off the screen or over the talk window's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "field/talk/talk_window.h"
#include "field/draw/render.h"
#include "field/world/game_system.h"
#include "field/script/map_script.h"
#include "field/people/person.h"
#include "field/people/schedule.h"
#include "field/world/talk_data.h"
#include "field_world_fixture.h"
#include "shell/pixel_layer.h"
#include "shell/qv_decode.h"
#include "text/cp949.h"
#include "text/hangul.h"
#include "text/win_han.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

// The talk window's frame: 28 inner columns of 20 pixels from x = 40.
constexpr int kWindowLeft = 40, kWindowRight = 40 + 28 * 20;

struct TBox {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // right, bottom inclusive
  bool Empty() const { return left > right; }
};
TBox caught;
// The letters' pixels (their black outline may lie on the window's edge).
void CatchPixel(int x, int y, uint32_t colour) {
  if ((colour & 0xFFFFFF) == 0) return;
  caught.left = std::min(caught.left, x);
  caught.right = std::max(caught.right, x);
  caught.top = std::min(caught.top, y);
  caught.bottom = std::max(caught.bottom, y);
}

// The box of the text pixels that draw() puts.
TBox Caught(const std::function<void()>& draw) {
  caught = TBox{};
  const TPutPixelProc put = Hangul->PutPixel;
  Hangul->PutPixel = CatchPixel;
  draw();
  Hangul->PutPixel = put;
  return caught;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ScriptText(const std::string& name) {
  const fs::path world(OST_WORLD_DIR);
  if (!fs::exists(world / (name + ".QVC"))) return ReadAll(world / (name + ".QV"));
  std::vector<uint8_t> text;
  EXPECT_TRUE(DecodeBytes((world / (name + ".QVC")).string(), &text));
  return std::string(text.begin(), text.end());
}

// One text of a script: what shows it, the person who says it (speeches),
// the step-on cell whose event says it (-1 outside one).
struct TText {
  enum TKind { kSpeech, kFloat, kLine, kChoice } Kind;
  std::string Text;  // code page 949
  int Speaker = 0;
  int EventX = -1, EventY = -1;
  std::string Where;  // map and line, for the report
};

// The texts of a script, read line by line: the step-on cell is the one of
// the last "if event map is" at a lower indent than the line.
std::vector<TText> Texts(const std::string& map) {
  static const std::regex speech(R"re(^add monologue\((\d+),"([^"]*)")re"),
      floating(R"re(^print hangul\("([^"]*)"\))re"), line(R"re(^talk\("([^"]*)"\))re"),
      choice(R"re(^add talk\(\d+,"([^"]*)"\))re"), event(R"re(^if event map is\((\d+),(\d+)\))re");
  std::vector<TText> out;
  std::vector<std::pair<size_t, std::pair<int, int>>> events;  // indent, cell
  size_t number = 0;
  const std::string text = ScriptText(map);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t indent = raw.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    const std::string s = raw.substr(indent);
    while (!events.empty() && events.back().first >= indent) events.pop_back();
    if (s == "Normal Event End") events.clear();
    std::smatch m;
    TText t;
    t.Where = map + " line " + std::to_string(number);
    if (!events.empty()) {
      t.EventX = events.back().second.first;
      t.EventY = events.back().second.second;
    }
    if (std::regex_search(s, m, event)) {
      events.push_back({indent, {std::stoi(m[1]), std::stoi(m[2])}});
      continue;
    }
    if (std::regex_search(s, m, speech)) {
      t.Kind = TText::kSpeech;
      t.Speaker = std::stoi(m[1]);
      t.Text = m[2];
    } else if (std::regex_search(s, m, floating)) {
      t.Kind = TText::kFloat;
      t.Text = m[1];
    } else if (std::regex_search(s, m, line)) {
      t.Kind = TText::kLine;
      t.Text = m[1];
    } else if (std::regex_search(s, m, choice)) {
      t.Kind = TText::kChoice;
      t.Text = m[1];
    } else {
      continue;
    }
    out.push_back(t);
  }
  return out;
}

class StoryTextFit : public test::FieldWorldTest {
 protected:
  StoryTextFit() : FieldWorldTest("story_text_fit") {}

  // The speech box of text said by the speaker standing on (x, y), the hero
  // on (hx, hy), as the field's picture draws it; empty when the speaker is
  // not on the screen.
  TBox Speech(int speaker, int x, int y, int hx, int hy, const std::string& text) {
    TPerson* hero = GameSystem.Person(1);
    TPerson* p = GameSystem.Person(speaker);
    if (!hero || !p) return TBox{};
    hero->Warp(hx, hy);
    if (p != hero) p->Warp(x, y);
    for (int id = 1; id <= 20; ++id)
      if (TPerson* q = GameSystem.Person(id)) q->ClearSpeech();
    p->AddSpeech(text, 255, 255, 255);
    p->SetSpeechTime(1, 0, 0);
    // The figure's own box tells whether the speaker is on the screen.
    return Caught([] { DrawMap(); });
  }
};

bool OnScreen(const TBox& b) { return b.left >= 0 && b.top >= 0 && b.right < ScreenWidth && b.bottom < ScreenHeight; }

TEST_F(StoryTextFit, EveryTextOfTheStoryShowsWhole) {
  int speeches = 0, lines = 0;
  for (const char* map : {"Tosk1", "Tosk2", "Tosk3"}) {
    // The persons' schedule cells, by person id (the town's persons are in play).
    std::vector<std::vector<std::pair<int, int>>> cells(32);
    {
      struct Sink : TPersonSink {
        int n = 1;
        int32_t AddPerson() override { return ++n; }
        void SetName(int32_t, const std::string&) override {}
        void SetSpriteBase(int32_t, int32_t) override {}
        void Discard(int32_t) override { --n; }
        void Place(int32_t) override {}
        void Error(const std::string&, const std::string&) override {}
      } sink;
      std::array<TPersonSchedule, kScheduleCount + 1> schedules{};
      TTextLines text(ScriptText(map));
      ParsePersons(std::ref(text), sink, schedules);
      for (int id = 2; id <= sink.n && id < 32; ++id)
        for (int e = 1; e <= schedules[size_t(id)].EntryCount; ++e) {
          const TScheduleEntry& entry = schedules[size_t(id)].Entries[size_t(e)];
          for (int w = 1; w <= entry.LastWaypoint; ++w)
            cells[size_t(id)].push_back({entry.Waypoints[size_t(w)].X, entry.Waypoints[size_t(w)].Y});
        }
    }
    for (const TText& t : Texts(map)) {
      SCOPED_TRACE(t.Where);
      switch (t.Kind) {
        case TText::kSpeech: {
          ++speeches;
          // The hero's own words show above the hero wherever he stands
          // (the view follows him); a person's need the hero on the cell
          // that makes it speak, and must show whole at every cell of its
          // schedule from which its figure is seen.
          if (t.Speaker == 1) {
            const TBox b = Speech(1, 0, 0, t.EventX >= 0 ? t.EventX : 13, t.EventX >= 0 ? t.EventY : 23, t.Text);
            EXPECT_TRUE(!b.Empty() && OnScreen(b)) << "speech off the screen: " << b.left << ".." << b.right;
            break;
          }
          ASSERT_GE(t.EventX, 0) << "a person's speech whose hearer may stand anywhere";
          ASSERT_EQ(std::string(map), "Tosk1") << "only the town's persons are in play here";
          for (auto [x, y] : cells[size_t(t.Speaker)]) {
            const TBox b = Speech(t.Speaker, x, y, t.EventX, t.EventY, t.Text);
            if (b.Empty()) continue;  // not drawn: the speaker is out of sight
            const int mid = (b.left + b.right) / 2;
            if (mid < 0 || mid >= ScreenWidth) continue;
            EXPECT_TRUE(OnScreen(b)) << "person " << t.Speaker << " at " << x << "," << y << ": " << b.left
                                     << ".." << b.right;
          }
          break;
        }
        case TText::kFloat: {
          GameSystem.AddMessage(0, 0, t.Text, 300, 0, 0);
          const TBox b = Caught([] {
            for (auto& m : GameSystem.Messages)
              if (m) m->Process();
          });
          for (auto& m : GameSystem.Messages) m.reset();
          EXPECT_TRUE(!b.Empty() && OnScreen(b)) << b.left << ".." << b.right;
          break;
        }
        case TText::kLine:
        case TText::kChoice: {
          ++lines;
          TalkData.Reset();
          if (t.Kind == TText::kLine) {
            TalkData.AddLine(t.Text);
            TalkData.Mode = 2;
          } else {
            TalkData.AddChoice(1, t.Text);
            TalkData.Mode = 1;
          }
          const TBox b = Caught([] { DrawTalkWindow(); });
          TalkData.Reset();
          EXPECT_TRUE(!b.Empty() && OnScreen(b));
          EXPECT_GE(b.left, kWindowLeft);
          EXPECT_LT(b.right, kWindowRight) << "over the talk window's frame";
          break;
        }
      }
    }
  }
  EXPECT_GE(speeches, 10);
  EXPECT_GE(lines, 40);
}

// The way is told in the screen's words (up, down, left, right and their
// corners) and by landmarks: on this screen the map's north lies up-left,
// so no text names a compass point.
TEST_F(StoryTextFit, NoTextTellsTheWayByCompass) {
  for (const char* map : {"Tosk1", "Tosk2", "Tosk3"})
    for (const TText& t : Texts(map))
      for (const char* word : {"동쪽", "서쪽", "남쪽", "북쪽"})
        EXPECT_EQ(t.Text.find(Cp949FromUtf8(word)), std::string::npos) << t.Where << ": " << word;
}

}  // namespace
}  // namespace ost
