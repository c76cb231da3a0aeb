// The readers of a map script's description block and person blocks.
#include "field/script/map_script.h"

#include <algorithm>

#include "platform/files.h"
#include "script/imf.h"
#include "shell/qv_decode.h"
#include "text/cp949.h"

namespace ost {

namespace {

const std::string kDescriptionBegin = "Description Begin";
const std::string kDescriptionEnd = "Description End";
const std::string kFileBegin = "Script File Begin";
const std::string kScriptionReady = "Scription Ready";
const std::string kScriptionEnd = "Scription End";

// Blanks are every byte up to the space (tabs and a stray CR among them);
// bytes of Korean text lie above 0x80 and are never trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// ASCII letters only: the double-byte characters of the text stay as they are.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// The text before the first sep and the text after it; without sep, the whole
// text and an empty rest.
void SplitFirst(const std::string& s, char sep, std::string& head, std::string& rest) {
  const size_t at = s.find(sep);
  if (at == std::string::npos) {
    head = s;
    rest.clear();
    return;
  }
  head = s.substr(0, at);
  rest = s.substr(at + 1);
}

uint8_t ByteOf(const std::string& s) {
  uint8_t b = 0;
  StrToByte(s, b);
  return b;
}

// The value read as an integer the way StrToByte reads it, without the
// reduction modulo 256; -1 when the value is not entirely a number.
int32_t NumberOf(const std::string& s) {
  int32_t code = 0;
  const int32_t v = TIMF::ReadNumber(s, code);
  return code == 0 ? v : -1;
}

const std::string& FacingWordsMessage() {
  static const std::string text =
      "\"up\", \"down\", \"left\", \"right\"" + Cp949FromUtf8(" 중 하나가 와야 합니다");
  return text;
}

// One "time" entry: the hours of the value, then the route on the next line.
void ReadTimeEntry(const std::string& value, const TLineSource& next_line, TPersonSink& sink,
                   TPersonSchedule& s) {
  TScheduleEntry scratch;  // entries past the tenth are read into it and dropped
  TScheduleEntry* entry = &scratch;
  uint8_t* facing = nullptr;
  uint8_t scratch_facing = 0;
  if (s.EntryCount < kMaxScheduleEntries) {
    const int e = ++s.EntryCount;
    entry = &s.Entries[e];
    *entry = TScheduleEntry{};
    facing = &s.ArrivalFacing[e];
    *facing = 0;
  } else {
    facing = &scratch_facing;
  }
  // "a..b": the start before the first '.', the end from two after it.
  const size_t dot = value.find('.');
  if (dot == std::string::npos) {
    entry->StartHour = ByteOf(value);
    entry->EndHour = 0;
  } else {
    entry->StartHour = ByteOf(value.substr(0, dot));
    entry->EndHour = dot + 2 <= value.size() ? ByteOf(value.substr(dot + 2)) : 0;
  }

  std::string route;
  if (!next_line(route)) route.clear();
  route = Trim(LowerAscii(route));
  entry->LastWaypoint = 0;
  size_t pos = 0;
  while (pos <= route.size() && !route.empty()) {
    const size_t dash = route.find('-', pos);
    const size_t end = dash == std::string::npos ? route.size() : dash;
    std::string token = route.substr(pos, end - pos);
    pos = end + 1;
    if (token.empty()) {
      if (dash == std::string::npos) break;
      continue;
    }
    if (token[0] == '(') {
      token.erase(0, 1);
      if (!token.empty() && token.back() == ')') token.pop_back();
      if (entry->LastWaypoint < kMaxWaypoints) {
        const int k = ++entry->LastWaypoint;
        std::string x, y;
        SplitFirst(token, ',', x, y);
        entry->Waypoints[k].X = ByteOf(x);
        entry->Waypoints[k].Y = ByteOf(y);
      }
    } else if (StartsWith(token, "faced(")) {
      const std::string word = token.size() > 7 ? token.substr(6, token.size() - 7) : std::string();
      if (word == "up") {
        *facing = 3;
      } else if (word == "down") {
        *facing = 2;
      } else if (word == "left") {
        *facing = 1;
      } else if (word == "right") {
        *facing = 4;
      } else {
        sink.Error(FacingWordsMessage(), route);
      }
    } else {
      break;  // any other word ends the route
    }
    if (dash == std::string::npos) break;
  }
}

}  // namespace

std::string AddScriptExt(const std::string& Name) {
  return Name.find('.') == std::string::npos ? Name + ".QV" : Name;
}

bool StrToByte(const std::string& S, uint8_t& B) {
  int32_t code = 0;
  B = static_cast<uint8_t>(TIMF::ReadNumber(S, code));
  return code == 0;
}

bool TTextLines::operator()(std::string& line) { return plat::NextTextLine(text_, &pos_, &line); }

void ParseDescription(const TLineSource& next_line, TMapDescription& Desc) {
  Desc = TMapDescription{};
  std::string line;
  bool begun = false;
  while (next_line(line)) {
    if (line == kDescriptionBegin) {
      begun = true;
      break;
    }
  }
  if (!begun) return;
  while (next_line(line)) {
    const std::string t = Trim(line);
    if (t == kDescriptionEnd) break;
    if (t.empty() || t[0] == '/') continue;
    const size_t colon = t.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = Trim(std::string_view(t).substr(0, colon));
    const std::string value = Trim(std::string_view(t).substr(colon + 1));
    if (key == "Map File")
      Desc.MapFile = value.substr(0, TMapDescription::kMaxName);
    else if (key == "BMP Tile")
      Desc.BmpTile = value.substr(0, TMapDescription::kMaxName);
  }
}

void ReadDescription(const std::string& FileName, TMapDescription& Desc) {
  Desc = TMapDescription{};
  std::string text;
  if (ReadScriptText(AddScriptExt(FileName), &text)) ParseDescription(TTextLines(text), Desc);
}

void ParsePersons(const TLineSource& next_line, TPersonSink& sink,
                  std::array<TPersonSchedule, kScheduleCount + 1>& schedules) {
  schedules.fill(TPersonSchedule{});
  std::string line;
  bool begun = false;
  while (next_line(line)) {
    if (line == kFileBegin) {
      begun = true;
      break;
    }
  }
  bool ended = !begun;
  while (!ended) {
    const int32_t id = sink.AddPerson();
    if (id < 1 || id > kScheduleCount) {
      sink.Error(Cp949FromUtf8("사람이 너무 많습니다"), "MAX_PERSON = 100");
      return;
    }
    TPersonSchedule& s = schedules[size_t(id)];
    s = TPersonSchedule{};
    bool ready = false;
    while (next_line(line)) {
      const std::string t = Trim(line);
      if (t == kScriptionReady) {
        ready = true;
        break;
      }
      if (t.empty() || t[0] == '/') continue;
      const size_t open = t.find('<');
      if (open == std::string::npos) continue;  // an empty key
      const std::string key = LowerAscii(Trim(std::string_view(t).substr(0, open)));
      std::string value = Trim(std::string_view(t).substr(open + 1));
      while (!value.empty() && value.back() == '>') value.pop_back();
      const int32_t number = NumberOf(value);
      if (key == "name") {
        sink.SetName(id, value);
      } else if (key == "face") {
        if (number >= 1 && number <= 8)
          sink.SetSpriteBase(id, FaceTable(number));
        else
          sink.Error(Cp949FromUtf8("숫자의 범위가 벗어났습니다."), t);
      } else if (key == "pitch") {
        if (number >= 0 && number <= 59)
          s.Pitch = uint8_t(number);
        else
          sink.Error(Cp949FromUtf8("숫자의 범위는 0에서 59입니다"), t);
      } else if (key == "time") {
        ReadTimeEntry(value, next_line, sink, s);
      }
      // "ability", "skill" and any other key: accepted and ignored.
    }
    if (!ready) {
      // The block ran into the end of the file (the lines after the last
      // "Scription End"): the person goes again, and so does what it read.
      s = TPersonSchedule{};
      sink.Discard(id);
      return;
    }
    sink.Place(id);
    ended = true;
    while (next_line(line)) {
      if (line == kScriptionEnd) {
        ended = false;
        break;
      }
    }
  }
}

}  // namespace ost
