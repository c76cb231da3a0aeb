// The script interpreter TIMF: the file format and loader, statement
// execution and control flow, and calls, arguments and expressions.
// See script/imf.h.
#include "script/imf.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"

namespace ost {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The low 32 bits of a 64-bit value: script arithmetic wraps in 32 bits.
int32_t Low32(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '%'; }

int Priority(int32_t op) {
  switch (op) {
    case '*':
    case '/':
    case '%':
      return 2;
    case '+':
    case '-':
      return 1;
    default:
      return 0;  // '('
  }
}

// The evaluator's stack: 256 32-bit entries; a push onto a full stack is
// dropped and a pop of the empty stack gives 0.
class ValueStack {
 public:
  void Push(int32_t v) {
    if (top_ < TIMF::kValueStack) entries_[top_++] = v;
  }
  int32_t Pop() { return top_ > 0 ? entries_[--top_] : 0; }
  int32_t Top() const { return entries_[top_ - 1]; }
  bool Empty() const { return top_ == 0; }

 private:
  std::array<int32_t, TIMF::kValueStack> entries_{};
  int top_ = 0;
};

// The mark of a negative variable value in the postfix text: a character
// that the scan never copies from the expression (names are never copied).
constexpr char kNegativeMark = '~';

// Reads the run of decimal digits at s[i], wrapping in 64 bits.
uint64_t ReadDigitRun(const std::string& s, size_t& i) {
  uint64_t v = 0;
  while (i < s.size() && IsDigit(s[i])) {
    v = v * 10u + static_cast<uint64_t>(s[i] - '0');
    ++i;
  }
  return v;
}

int32_t Apply(char op, int32_t a, int32_t b) {
  const int64_t x = a;
  const int64_t y = b;
  switch (op) {
    case '+':
      return Low32(static_cast<uint64_t>(x + y));
    case '-':
      return Low32(static_cast<uint64_t>(x - y));
    case '*':
      return Low32(static_cast<uint64_t>(x * y));
    case '/':
      return y == 0 ? 0 : Low32(static_cast<uint64_t>(x / y));
    case '%':
      return y == 0 ? 0 : Low32(static_cast<uint64_t>(x % y));
    default:
      return 0;
  }
}

const char kMsgTooManyPersons[] = "사람이 너무 많습니다";
const char kMsgMaxPerson[] = "MAX_PERSON = 100";
const char kMsgTooManyLines[] = "MAX_LINE = 5000";
const char kMsgLabelNotFound[] = "라벨을 찾을 수 없습니다.";
const char kMsgCommandNotFound[] = "명령을 찾을 수 없습니다.";
const char kMsgStepBudget[] = "step budget exhausted";
const char kMsgReturnFile[] = "return: script file not loaded";

}  // namespace

// ---- records ----------------------------------------------------------------

bool TArgSet::Empty() const {
  for (uint8_t b : Bits)
    if (b != 0) return false;
  return true;
}

int TArgSet::Count() const {
  int n = 0;
  for (int i = 0; i < 256; ++i) n += Contains(i) ? 1 : 0;
  return n;
}

void TScriptLine::SetText(std::string_view s) {
  const size_t n = std::min<size_t>(s.size(), kMaxText);
  std::copy_n(s.data(), n, Bytes);
  Length = static_cast<uint8_t>(n);
}

// ---- Loading ----------------------------------------------------------------

std::unique_ptr<TIMF> TIMF::Create(TExcuteCommandFunc execute_command,
                                   TCheckConditionFunc check_condition,
                                   std::vector<std::string> commands,
                                   std::vector<std::string> conditions) {
  auto imf = std::make_unique<TIMF>(Key{});
  imf->CommandFunc = std::move(execute_command);
  imf->ConditionFunc = std::move(check_condition);
  imf->Commands = std::move(commands);
  imf->Conditions = std::move(conditions);
  // Everything else starts zero, empty and not halted (member initialisers).
  return imf;
}

void TIMF::Error(const std::string& message, const std::string& detail) {
  if (ErrorHook) ErrorHook(message, detail);
}

void TIMF::ClearTables() {
  LineCount = 0;
  ScriptionCount = 0;
  LabelCount = 0;
  NormalEventStart = 0;
  TimeEventStart = 0;
  ReadyStart = 0;
  FileBeginStart = 0;
}

bool TIMF::LoadScript(const std::string& name, plat::Root root) {
  // Read first, and empty the tables only when the text was read.
  std::string text;
  if (Reader) {
    if (!Reader(name, root, &text)) return false;
  } else {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(plat::ResolvePath(root, name), &bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
  }
  LoadScriptText(name, root, text);
  return true;
}

void TIMF::LoadScriptText(const std::string& name, plat::Root root, const std::string& text) {
  ClearTables();
  FileName = name;
  FileRoot = root;
  size_t at = 0;
  auto read_line = [&text, &at](std::string* line) { return plat::NextTextLine(text, &at, line); };
  try {
    std::string line;
    bool described = false;
    while (read_line(&line)) {
      if (line == "Description End") {
        described = true;
        break;
      }
    }
    bool in_scription = false;
    bool file_begun = false;
    while (described && read_line(&line)) {
      // 1. empty lines and comments
      if (line.empty() || line[0] == '/') continue;
      // 2.-4. section markers (not stored)
      if (line == "Normal Event Begin") {
        NormalEventStart = LineCount + 1;
        continue;
      }
      if (line == "Time Event Begin") {
        TimeEventStart = LineCount + 1;
        continue;
      }
      if (line == "Script File Ready") {
        ReadyStart = LineCount + 1;
        continue;
      }
      // 5. a person scription
      if (line == "Scription Ready") {
        if (ScriptionCount >= kMaxScriptions) {
          Error(kMsgTooManyPersons, kMsgMaxPerson);
        } else {
          ++ScriptionCount;
          ScriptionStart[ScriptionCount] = LineCount + 1;
        }
        in_scription = true;
        continue;
      }
      // 6. the person part outside a scription
      if (file_begun && !in_scription) continue;
      // 7. leaving the scription (the line is stored)
      if (line == "Scription End") in_scription = false;
      // 8. the person part begins (the line is stored)
      if (line == "Script File Begin") {
        FileBeginStart = LineCount + 2;
        file_begun = true;
      }
      // 9. a label
      if (line.back() == ':' || StartsWith(line, "sub ")) {
        if (LabelCount < kMaxLabels) {
          ++LabelCount;
          Labels[LabelCount].Line = LineCount;
          Labels[LabelCount].Name = line;
        }
        continue;
      }
      // 10. a declaration
      if (StartsWith(line, "variable ")) {
        const std::string var = line.substr(9);
        // A name that already has a slot reuses it (its value stays),
        // so reloading a file does not use up the slots. The empty name has
        // no slot of its own: it takes the first free slot, with value 0.
        bool reused = false;
        if (!var.empty()) {
          for (int i = 1; i <= kMaxVariables && !reused; ++i) reused = Variables[i].Name == var;
        }
        if (!reused) {
          for (int i = 1; i <= kMaxVariables; ++i) {
            if (Variables[i].Name.empty()) {
              Variables[i].Name = var;
              Variables[i].Value = 0;
              break;
            }
          }
        }
        continue;
      }
      // 11. a stored line
      if (LineCount >= kMaxLines) {
        Error(kMsgTooManyLines, "");
        continue;
      }
      const size_t last = line.find_last_not_of(' ');
      if (last == std::string::npos) continue;
      const size_t lead = line.find_first_not_of(' ');
      const std::string_view rest = std::string_view(line).substr(lead, last + 1 - lead);
      if (StartsWith(rest, "//")) continue;
      ++LineCount;
      Lines[LineCount].Indent = static_cast<int32_t>(lead / 3);
      Lines[LineCount].SetText(rest);
    }
  } catch (...) {
    // A raise part-way (from the error hook) leaves the tables empty, not
    // half filled.
    ClearTables();
    throw;
  }
  PC = 0;
  Halted = false;
}

// ---- Statements and control flow --------------------------------------------

void TIMF::Step() {
  if (Halted) return;
  if (StepBudget > 0) {
    if (StepsLeft <= 0) {
      Halted = true;
      Error(kMsgStepBudget, FileName);
      return;
    }
    --StepsLeft;
  }
  if (PC < 0) PC = 0;
  if (PC >= LineCount) {
    Halted = true;
    return;
  }
  ++PC;
  // Own copies: the statement may reload the file under us.
  const std::string s(Lines[PC].Text());
  const int32_t indent = Lines[PC].Indent;
  auto skip_deeper = [this](int32_t level) {
    while (PC >= 0 && PC < LineCount && Lines[PC + 1].Indent > level) ++PC;
  };
  if (StartsWith(s, "if ")) {
    bool value;
    if (StartsWith(s, "if not ")) {
      value = !EvaluateCondition(s.substr(7));
    } else {
      value = EvaluateCondition(s.substr(3));
    }
    if (value) return;
    skip_deeper(indent);
    if (PC >= 0 && PC < LineCount && Lines[PC + 1].Text() == "else" &&
        Lines[PC + 1].Indent == indent)
      ++PC;
  } else if (StartsWith(s, "else")) {
    skip_deeper(indent);
  } else {
    ExecuteStatement(s);
  }
}

int32_t TIMF::FindKeyword(const std::vector<std::string>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int32_t>(i);
  return -1;
}

int32_t TIMF::ExecuteStatement(std::string s) {
  if (s.find('=') != std::string::npos && Assign(s)) return 0;
  // Each call has its own record, so nested statements cannot disturb it.
  TExcuteCommandParam param;
  std::string name;
  ParseCall(s, name, param);
  if (s == "halt script" || s == EndMarker) {
    Halted = true;
    return 0;
  }
  if (name == "goto" || name == "gosub") {
    std::string target;
    if (name == "goto") {
      target = param.StrArgs[1] + ":";
    } else {
      target = "sub " + param.StrArgs[1];
      PushReturn(PC);
    }
    for (int i = 1; i <= LabelCount; ++i) {
      if (Labels[i].Name == target) {
        PC = Labels[i].Line;
        return 0;
      }
    }
    Error(kMsgLabelNotFound, target);
    return 0;
  }
  if (s == "return") {
    const int32_t line = PopReturn();
    PC = line;
    return 0;
  }
  const int32_t index = FindKeyword(Commands, name);
  if (index < 0) {
    Error(kMsgCommandNotFound, name);
    return 0;
  }
  param.Index = index;
  return CommandFunc ? CommandFunc(param) : 0;
}

bool TIMF::EvaluateCondition(std::string s) {
  TExcuteCommandParam param;
  std::string name;
  ParseCall(s, name, param);
  const int32_t index = FindKeyword(Conditions, name);
  if (index < 0) return false;
  param.Index = index;
  return ConditionFunc ? ConditionFunc(param) : false;
}

void TIMF::PushReturn(int32_t line) {
  if (StackTop < 0) StackTop = 0;
  if (StackTop >= kMaxStack) return;
  ++StackTop;
  Stack[StackTop].Line = line;
  Stack[StackTop].FileName = FileName;
  Stack[StackTop].FileRoot = FileRoot;
}

int32_t TIMF::PopReturn() {
  if (StackTop <= 0) return 0;
  if (StackTop > kMaxStack) StackTop = kMaxStack;
  // The entry is taken off before a reload, so that a reload that raises
  // leaves no entry behind that would raise again.
  const TStack entry = Stack[StackTop];
  --StackTop;
  if (entry.FileName != FileName || entry.FileRoot != FileRoot) {
    // The entry's line belongs to the file that no longer loads, so the run
    // stops here: the section halts on the return line, and the file still
    // loaded keeps its tables (LoadScript opens first).
    if (!LoadScript(entry.FileName, entry.FileRoot)) {
      Error(kMsgReturnFile, entry.FileName);
      Halted = true;
      return PC;
    }
  }
  return entry.Line;
}

void TIMF::StartSection(int32_t first, const char* end_marker) {
  EndMarker = end_marker;
  StepsLeft = StepBudget;
  if (first <= 0) {
    Halted = true;  // the loaded file has no such section: nothing runs
    return;
  }
  PC = first - 1;
  Halted = false;
}

void TIMF::StartNormalEvent() { StartSection(NormalEventStart, "Normal Event End"); }

void TIMF::StartTimeEvent() { StartSection(TimeEventStart, "Time Event End"); }

void TIMF::StartReadySection() { StartSection(ReadyStart, "Script File Begin"); }

void TIMF::StartScription(int32_t n) {
  const int32_t first = (n >= 1 && n <= ScriptionCount) ? ScriptionStart[n] : FileBeginStart;
  StartSection(first, "Scription Begin");
}

void TIMF::StartScriptionAnswer(int32_t n) {
  const int32_t first = (n >= 1 && n <= ScriptionCount) ? ScriptionStart[n] : FileBeginStart;
  StartSection(first, "Scription End");
  if (Halted) return;
  // Lines are numbered from 1: line 0 does not exist and is never read.
  while (PC < LineCount && (PC < 1 || Lines[PC].Text() != "Scription Begin")) ++PC;
}

void TIMF::RunToHalt() {
  while (!Halted) Step();
}

// ---- Calls, arguments and expressions ---------------------------------------

void TIMF::ParseCall(std::string s, std::string& name, TExcuteCommandParam& param) {
  name.clear();
  for (int i = 1; i <= kMaxArgs; ++i) {
    param.StrArgs[i].clear();
    param.IntArgs[i] = 0;
  }
  param.ArgSet.Clear();
  const size_t open = s.find('(');
  if (open == std::string::npos || s.back() != ')') return;
  name = s.substr(0, open);
  const std::string inner = s.substr(open + 1, s.size() - open - 2);
  ParseSet(inner, param.ArgSet);
  // Split at the commas outside double quotes; at most six arguments (the
  // first six are kept, the rest of the list is dropped).
  std::string rest = inner;
  int count = 0;
  while (count < kMaxArgs) {
    size_t comma = std::string::npos;
    int quotes = 0;
    for (size_t j = 0; j < rest.size(); ++j) {
      if (rest[j] == '"') {
        ++quotes;
      } else if (rest[j] == ',' && quotes % 2 == 0) {
        comma = j;
        break;
      }
    }
    ++count;
    if (comma == std::string::npos) {
      param.StrArgs[count] = rest;
      break;
    }
    param.StrArgs[count] = rest.substr(0, comma);
    rest.erase(0, comma + 1);
  }
  for (int i = 1; i <= kMaxArgs; ++i) {
    std::string& arg = param.StrArgs[i];
    if (arg.empty()) continue;
    if (arg[0] == '"') {
      // A lone quote character reads as empty.
      arg = arg.size() >= 2 ? arg.substr(1, arg.size() - 2) : std::string();
    } else if (arg == "TRUE") {
      param.IntArgs[i] = 1;
    } else if (arg == "FALSE") {
      param.IntArgs[i] = 0;
    } else {
      int32_t value = 0;
      int32_t code = 0;
      ParseValue(arg, value, code);
      param.IntArgs[i] = value;
    }
  }
}

void TIMF::ParseSet(std::string s, TArgSet& arg_set) {
  arg_set.Clear();
  std::string item;
  while (!s.empty()) {
    SplitAt(s, item, ',');
    const size_t dot = item.find('.');
    if (dot != std::string::npos) {
      const std::string low_text = item.substr(0, dot);
      std::string high_text = item.substr(dot + 1);
      TrimChar(high_text, '.', 0);
      int32_t low = 0, high = 0, low_code = 0, high_code = 0;
      ParseValue(low_text, low, low_code);
      if (high_text.empty()) continue;  // an empty high bound fails
      ParseValue(high_text, high, high_code);
      if (low_code != 0 || high_code != 0) continue;
      int a = low & 255;
      int b = high & 255;
      if (a > b) std::swap(a, b);
      for (int e = a; e <= b; ++e) arg_set.Include(e);
    } else {
      int32_t value = 0;
      int32_t code = 0;
      ParseValue(item, value, code);
      if (code == 0) arg_set.Include(value & 255);
    }
  }
}

int32_t TIMF::ReadNumber(const std::string& s, int32_t& code) {
  const size_t n = s.size();
  if (n == 0) {
    code = 1;
    return 0;
  }
  size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  bool negative = false;
  if (i < n && s[i] == '-') {
    negative = true;
    ++i;
  } else if (i < n && s[i] == '+') {
    ++i;
  }
  bool empty = true;
  uint64_t v = 0;  // wraps: digit runs longer than 19 digits do not overflow
  if (i < n && (s[i] == '$' || (s[i] == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')))) {
    i += s[i] == '0' ? 2 : 1;
    while (i < n && HexDigit(s[i]) >= 0) {
      v = v * 16u + static_cast<uint64_t>(HexDigit(s[i]));
      ++i;
      empty = false;
    }
  } else {
    while (i < n && IsDigit(s[i])) {
      v = v * 10u + static_cast<uint64_t>(s[i] - '0');
      ++i;
      empty = false;
    }
  }
  if (negative) v = 0u - v;
  code = (i < n || empty) ? static_cast<int32_t>(i + 1) : 0;
  return Low32(v);
}

void TIMF::ParseValue(std::string s, int32_t& value, int32_t& code) {
  ExpandBrackets(s);
  value = ReadNumber(s, code);
  int32_t v = 0;
  if (code != 0 && FindVariable(s, v)) {
    value = v;
    code = 0;
  }
}

bool TIMF::FindVariable(const std::string& s, int32_t& value) const {
  for (int i = 1; i <= kMaxVariables; ++i) {
    if (Variables[i].Name == s) {
      value = Variables[i].Value;
      return true;
    }
  }
  return false;
}

bool TIMF::Assign(std::string s) {
  const size_t eq = s.find('=');
  if (eq == std::string::npos) return false;
  // One character on each side of '=' belongs to neither part.
  std::string name = eq >= 1 ? s.substr(0, eq - 1) : std::string();
  std::string expr = eq + 2 <= s.size() ? s.substr(eq + 2) : std::string();
  TrimChar(name, ' ', 2);
  TrimChar(expr, ' ', 2);
  int slot = 0;
  for (int i = 1; i <= kMaxVariables && slot == 0; ++i)
    if (Variables[i].Name == name) slot = i;
  if (slot == 0) return false;
  const int32_t value = Evaluate(expr);
  Variables[slot].Value = value;
  return true;
}

std::string TIMF::EvaluateBracket(std::string s) {
  if (s.size() > 2 && s.front() == '[' && s.back() == ']')
    return std::to_string(ExecuteStatement(s.substr(1, s.size() - 2)));
  return std::string();
}

void TIMF::ExpandBrackets(std::string& s) {
  for (;;) {
    const size_t open = s.find('[');
    if (open == std::string::npos) return;
    const size_t close = s.find(']');
    if (close == std::string::npos || close < open) return;
    const std::string value = EvaluateBracket(s.substr(open, close - open + 1));
    s = s.substr(0, open) + value + s.substr(close + 1);
  }
}

int32_t TIMF::Evaluate(std::string s) {
  ExpandBrackets(s);
  TrimChar(s, ' ', 3);
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.insert(s.begin(), '0');
  if (s.empty()) return 0;

  // Infix to postfix. The postfix text has no fixed length, so long
  // expressions are not cut; the stack keeps its 256 entries.
  ValueStack stack;
  std::string postfix;
  auto pop_to_postfix = [&] {
    postfix += static_cast<char>(stack.Pop());
    postfix += ' ';
  };
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const char c = s[i];
    if (c == '(') {
      stack.Push('(');
      if (i + 1 < n && s[i + 1] == '-') {
        postfix += '-';  // the sign of the number that follows
        i += 2;
      } else {
        ++i;
      }
    } else if (c == ')') {
      while (!stack.Empty() && stack.Top() != '(') pop_to_postfix();
      if (!stack.Empty()) stack.Pop();  // a ')' without '(' stops at the empty stack
      ++i;
    } else if (IsOperator(c)) {
      while (!stack.Empty() && Priority(stack.Top()) >= Priority(c)) pop_to_postfix();
      stack.Push(c);
      ++i;
    } else if (IsDigit(c)) {
      const size_t start = i;
      while (i < n && IsDigit(s[i])) ++i;
      postfix.append(s, start, i - start);
      postfix += ' ';
    } else {
      size_t end = i;
      while (end < n && !IsOperator(s[end]) && s[end] != '(' && s[end] != ')') ++end;
      int32_t value = 0;
      if (FindVariable(s.substr(i, end - i), value)) {
        if (value < 0) postfix += kNegativeMark;
        const uint32_t magnitude =
            value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        postfix += std::to_string(magnitude);
        postfix += ' ';
        i = end;
      } else {
        // A name that is no variable is scanned again from its second
        // character, so a variable name or digits at its end are still read
        // (ab12 reads 12).
        ++i;
      }
    }
  }
  while (!stack.Empty()) pop_to_postfix();

  // Evaluation of the postfix text with the same (now empty) stack.
  const size_t m = postfix.size();
  i = 0;
  while (i < m) {
    const char c = postfix[i];
    if (IsDigit(c)) {
      stack.Push(Low32(ReadDigitRun(postfix, i)));
    } else if (c == kNegativeMark && i + 1 < m && IsDigit(postfix[i + 1])) {
      ++i;
      stack.Push(Low32(0u - ReadDigitRun(postfix, i)));
    } else if (c == '-' && i + 1 < m && IsDigit(postfix[i + 1])) {
      ++i;
      stack.Push(Low32(0u - ReadDigitRun(postfix, i)));
    } else if (c == '-' && i + 2 < m && postfix[i + 1] == kNegativeMark &&
               IsDigit(postfix[i + 2])) {
      // The '-' after '(' is the sign of the number that follows, so it
      // negates the negative value of a variable: (-y) with y = -4 is 4.
      i += 2;
      stack.Push(Low32(ReadDigitRun(postfix, i)));
    } else if (IsOperator(c)) {
      const int32_t b = stack.Pop();
      const int32_t a = stack.Pop();
      stack.Push(Apply(c, a, b));
      ++i;
    } else {
      ++i;  // blanks, and the '(' of an unclosed parenthesis
    }
  }
  return stack.Pop();
}

void TIMF::TrimChar(std::string& s, char ch, uint8_t mode) {
  switch (mode) {
    case 0: {
      const size_t first = s.find_first_not_of(ch);
      s.erase(0, first == std::string::npos ? s.size() : first);
      break;
    }
    case 1: {
      const size_t last = s.find_last_not_of(ch);
      s.erase(last == std::string::npos ? 0 : last + 1);
      break;
    }
    case 2:
      TrimChar(s, ch, 1);
      TrimChar(s, ch, 0);
      break;
    case 3:
      s.erase(std::remove(s.begin(), s.end(), ch), s.end());
      break;
    default:
      break;
  }
}

void TIMF::SplitAt(std::string& s, std::string& head, char sep) {
  const size_t pos = s.find(sep);
  if (pos == std::string::npos) {
    head = s;
    s.clear();
    return;
  }
  head = s.substr(0, pos);
  s.erase(0, pos + 1);
}

void TIMF::ReplaceChar(std::string& s, char from, char to) { std::replace(s.begin(), s.end(), from, to); }

int32_t TIMF::CountChar(const std::string& s, char ch, int32_t first, int32_t last) {
  first = std::max(first, 1);
  last = std::min<int64_t>(last, static_cast<int64_t>(s.size()));
  if (first > last) return 0;
  return static_cast<int32_t>(std::count(s.begin() + (first - 1), s.begin() + last, ch));
}

}  // namespace ost
