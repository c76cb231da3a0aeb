// Parser of the headless runner's input script.
#include "autoplay/headless_script.h"

#include <algorithm>
#include <sstream>

namespace ost::runner {

namespace {

constexpr long long kMaxRange = 100000;     // frames of one "at FIRST..LAST" line
constexpr size_t kMaxEvents = 1000000;      // events of a whole script

// Takes an optional minus sign and decimal digits with nothing around them, so "+5", "0x20" and
// "12a" are refused. The bounds lo and hi are inclusive, and *out keeps its old value on failure.
bool ParseInt(const std::string& s, long long lo, long long hi, long long* out) {
  // Eighteen characters stay below the limit of long long (about 9.2e18), so std::stoll below
  // cannot throw for overflow.
  if (s.empty() || s.size() > 18) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  // A lone "-" has no digits, and std::stoll would throw on it.
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  const long long v = std::stoll(s);
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

}  // namespace

// Stops at the first bad line. The vector is cleared at the start, so after a failure it holds the
// events of the lines before the bad one, not yet sorted; *error is written on failure alone.
bool ParseScript(const std::string& text, std::vector<TScriptEvent>* events, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  events->clear();
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // line in the script.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    long long frame = 0, last = 0;
    if (w.size() < 3 || w[0] != "at") return fail("expected 'at FRAME WHAT ...'");
    // "at FIRST..LAST WHAT ...": the event at every frame of the range.
    const size_t dots = w[1].find("..");
    if (dots == std::string::npos) {
      // The cap of 2^40 also keeps frame + kMaxRange - 1 below from overflowing.
      if (!ParseInt(w[1], 0, 1LL << 40, &frame)) return fail("expected 'at FRAME WHAT ...'");
      last = frame;
    } else if (!ParseInt(w[1].substr(0, dots), 0, 1LL << 40, &frame) ||
               !ParseInt(w[1].substr(dots + 2), frame, frame + kMaxRange - 1, &last)) {
      return fail("expected 'at FIRST..LAST WHAT ...' (LAST >= FIRST, at most " +
                  std::to_string(kMaxRange) + " frames)");
    }
    TScriptEvent e;
    e.Frame = uint64_t(frame);
    if (w[2] == "when") {
      static const std::pair<const char*, TScriptEvent::Gate> kGates[] = {
          {"placing", TScriptEvent::Gate::Placing}, {"hero", TScriptEvent::Gate::Hero},
          {"facing", TScriptEvent::Gate::Facing},   {"battle", TScriptEvent::Gate::Battle},
          {"field", TScriptEvent::Gate::Field}};
      // Five words mean that an event word is left once the gate is cut out.
      if (w.size() < 5) return fail("expected 'at FRAME when GATE WHAT ...'");
      for (const auto& [name, gate] : kGates)
        if (w[3] == name) e.When = gate;
      // A word that matches no gate leaves When at None.
      if (e.When == TScriptEvent::Gate::None)
        return fail("gate must be placing, hero, facing, battle or field");
      // Drops "when GATE" so that gated and plain lines parse alike: "at 10 when hero key 13" goes
      // on as "at 10 key 13".
      w.erase(w.begin() + 2, w.begin() + 4);
    }
    const std::string& what = w[2];
    long long a = 0, b = 0;
    if (what == "key" || what == "down" || what == "up") {
      if (w.size() != 4 || !ParseInt(w[3], 1, 255, &a))
        return fail("expected '" + what + " VK' (1..255)");
      e.What = what == "key"    ? TScriptEvent::Kind::Key
               : what == "down" ? TScriptEvent::Kind::KeyDown
                                : TScriptEvent::Kind::KeyUp;
      e.Code = int(a);
    } else if (what == "click" || what == "move") {
      const bool click = what == "click";
      const size_t max_words = click ? 6 : 5;
      if (w.size() < 5 || w.size() > max_words || !ParseInt(w[3], -10000, 10000, &a) ||
          !ParseInt(w[4], -10000, 10000, &b))
        return fail("expected '" + what + " X Y'");
      e.What = click ? TScriptEvent::Kind::Click : TScriptEvent::Kind::Move;
      e.X = int(a);
      e.Y = int(b);
      e.Code = 1;
      // A move with six words has already failed against max_words, so a button can follow a click
      // alone.
      if (w.size() == 6) {
        if (w[5] == "right")
          e.Code = 2;
        else if (w[5] != "left")
          return fail("button must be 'left' or 'right'");
      }
    } else if (what == "line") {
      // The rest of the line after the word, as written.
      const size_t at = line.find("line", line.find(w[1]) + w[1].size());
      // Cut from the raw line rather than joined from the words, which keeps the spacing inside
      // TEXT.
      std::string text = line.substr(at + 4);
      while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
      if (text.empty()) return fail("expected 'line TEXT'");
      e.What = TScriptEvent::Kind::Line;
      e.File = text;
    } else if (what == "shot") {
      // Words split at whitespace, so a file name with a space gives five words and fails here.
      if (w.size() != 4) return fail("expected 'shot FILE'");
      e.What = TScriptEvent::Kind::Shot;
      e.File = w[3];
    } else if (what == "wipe") {
      if (w.size() != 4 || (w[3] != "heroes" && w[3] != "enemies"))
        return fail("expected 'wipe heroes' or 'wipe enemies'");
      e.What = TScriptEvent::Kind::Wipe;
      e.Code = w[3] == "heroes" ? 1 : 2;
    } else if (w.size() == 3 && what == "activate") {
      e.What = TScriptEvent::Kind::Activate;
    } else if (w.size() == 3 && what == "deactivate") {
      e.What = TScriptEvent::Kind::Deactivate;
    } else if (w.size() == 3 && what == "minimize") {
      e.What = TScriptEvent::Kind::Minimize;
    } else if (w.size() == 3 && what == "restore") {
      e.What = TScriptEvent::Kind::Restore;
    } else if (what == "wait") {
      static const char* const kScenes[] = {"title", "battle", "field", "ending"};
      // Zero stands for title, so -1 marks a scene not found; the order of kScenes sets the codes.
      e.Code = -1;
      for (int s = 0; s < 4; ++s)
        if (w.size() == 4 && w[3] == kScenes[s]) e.Code = s;
      if (e.Code < 0) return fail("expected 'wait title|battle|field|ending'");
      e.What = TScriptEvent::Kind::Wait;
    } else if (w.size() == 3 && what == "close") {
      e.What = TScriptEvent::Kind::Close;
    } else {
      return fail("unknown event '" + what + "'");
    }
    // Checked before the range is expanded: ten lines of "at 0..99999" fill the limit exactly, and
    // one more event fails.
    if (events->size() + size_t(last - frame + 1) > kMaxEvents)
      return fail("more than " + std::to_string(kMaxEvents) + " events in the script");
    for (long long f = frame; f <= last; ++f) {
      e.Frame = uint64_t(f);
      events->push_back(e);
    }
  }
  // Ranges can overlap and lines may come in any frame order. The stable sort keeps events of one
  // frame in script order: "at 1..3 key 32" followed by "at 2 key 13" gives 32 and then 13 at
  // frame 2.
  std::stable_sort(events->begin(), events->end(),
                   [](const TScriptEvent& x, const TScriptEvent& y) { return x.Frame < y.Frame; });
  return true;
}

}  // namespace ost::runner
