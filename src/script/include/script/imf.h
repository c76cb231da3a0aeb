// The script interpreter TIMF: the line-based interpreter of the game's
// script files with sections, labels, variables, indentation-scoped
// if/else, goto, gosub and return, integer expressions and the hand-over of
// every keyword to two callbacks.
//
// Texts are byte strings in code page 949 and are compared byte for byte.
// Arrays are numbered from 1: element 0 of Variables, Stack, Lines, Labels,
// ScriptionStart, StrArgs and IntArgs is unused (and never read), so that
// line n is Lines[n] and argument a1 is IntArgs[1].
//
// TIMF holds its tables in place (the line table alone is 5000 x 155 bytes),
// so it is made only on the heap: TIMF::Create returns a std::unique_ptr, and
// Release is the reset of that pointer.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace ost {

// ---- The record handed to both callbacks ----------------------------------

// A set of 0..255 (32 bytes, bit n for element n).
struct TArgSet {
  std::array<uint8_t, 32> Bits{};
  bool Contains(int n) const {
    return n >= 0 && n <= 255 && ((Bits[n >> 3] >> (n & 7)) & 1) != 0;
  }
  void Include(int n) { Bits[(n & 255) >> 3] |= uint8_t(1u << (n & 7)); }
  void Clear() { Bits.fill(0); }
  bool Empty() const;
  int Count() const;
  bool operator==(const TArgSet&) const = default;
};

struct TExcuteCommandParam {
  int32_t Index = 0;                    // keyword position, from 0
  TArgSet ArgSet;                       // values and ranges of the whole list
  std::array<std::string, 7> StrArgs;   // [1..6]: texts, quotes removed
  std::array<int32_t, 7> IntArgs{};     // [1..6]: values; 0 missing/quoted
};

// Both receive the record by reference and may change it.
using TExcuteCommandFunc = std::function<int32_t(TExcuteCommandParam&)>;
using TCheckConditionFunc = std::function<bool(TExcuteCommandParam&)>;
// The report point of script errors (message, detail). Empty: silent.
using TErrorFunc = std::function<void(const std::string& message, const std::string& detail)>;

// ---- The records ----------------------------------------------------------

struct TVariable {
  int32_t Value = 0;
  std::string Name;  // empty: free slot
};

struct TStack {
  int32_t Line = 0;
  std::string FileName;
  // The root the file was loaded from, so that a return reloads the same
  // file from the same place (the name alone could resolve elsewhere).
  plat::Root FileRoot = plat::Root::Data;
};

struct TLabelLine {
  int32_t Line = 0;
  std::string Name;
};

// A stored line: its nesting level and its text of at most 150 bytes, held
// in place in the record (a length byte and 150 bytes, as a short string).
struct TScriptLine {
  static constexpr int kMaxText = 150;
  int32_t Indent = 0;
  uint8_t Length = 0;
  char Bytes[kMaxText] = {};
  std::string_view Text() const { return std::string_view(Bytes, Length); }
  void SetText(std::string_view s);  // keeps the first 150 bytes
};

class TIMF {
  // Only Create can make a Key, so a TIMF cannot be made as a local.
  class Key {
    friend class TIMF;
    Key() = default;
  };

 public:
  static constexpr int kMaxLines = 5000;
  static constexpr int kMaxLabels = 100;
  static constexpr int kMaxVariables = 50;
  static constexpr int kMaxStack = 50;
  static constexpr int kMaxScriptions = 100;
  static constexpr int kMaxArgs = 6;
  static constexpr int kValueStack = 256;  // entries of the evaluator's stack
  static constexpr int64_t kDefaultStepBudget = 1000000;

  // Create: stores the callbacks and the two keyword lists (a keyword's
  // index is its position, from 0); everything else is zero/empty.
  static std::unique_ptr<TIMF> Create(TExcuteCommandFunc execute_command,
                                      TCheckConditionFunc check_condition,
                                      std::vector<std::string> commands,
                                      std::vector<std::string> conditions);
  // Release: the interpreter is freed with its unique_ptr (reset()).

  explicit TIMF(Key) {}
  ~TIMF() = default;
  TIMF(const TIMF&) = delete;
  TIMF& operator=(const TIMF&) = delete;

  // ---- Loading ----
  // Loads a script file: its text from Reader, or, without one, the plain
  // file of that name under root (the data folder by default) through the
  // platform's file service. Returns true when the file was read. When it
  // cannot be read nothing at all changes (the previous file stays loaded);
  // what Reader raises (a damaged file) is passed on, the tables unchanged.
  bool LoadScript(const std::string& name, plat::Root root = plat::Root::Data);
  // Loads the text of the script file name (under root), already read. A
  // raise part-way (from ErrorHook) leaves the tables empty and is passed on.
  void LoadScriptText(const std::string& name, plat::Root root, const std::string& text);
  // Reads a script file's whole text; false when there is none. The field
  // hands in one that reads compressed scripts too.
  using TScriptReader = std::function<bool(const std::string& name, plat::Root root, std::string* text)>;
  TScriptReader Reader;
  // The one report point for script errors; calls ErrorHook when it is set.
  void Error(const std::string& message, const std::string& detail);

  // ---- Statements and control flow ----
  void Step();
  int32_t ExecuteStatement(std::string s);
  bool EvaluateCondition(std::string s);
  void PushReturn(int32_t line);
  // Pops the top entry and gives its line, reloading the entry's file when
  // another one is loaded. When that file no longer loads, the entry is
  // dropped, the error reported, the section halted and the result is PC
  // (the run stays on the return line of the file still loaded).
  int32_t PopReturn();
  void StartNormalEvent();
  void StartTimeEvent();
  void StartReadySection();
  void StartScription(int32_t n);
  void StartScriptionAnswer(int32_t n);
  // Steps until Halted (the loop of the field's script runners). Under the
  // step budget like every Step, so it always returns.
  void RunToHalt();

  // Step budget: every starter gives the section StepBudget steps; a Step
  // called with none left halts the section and reports to Error. A budget
  // of 0 or less means no limit.
  void SetStepBudget(int64_t steps) { StepBudget = steps; StepsLeft = steps; }
  int64_t GetStepBudget() const { return StepBudget; }
  void ResetStepBudget() { StepsLeft = StepBudget; }

  // ---- Calls, arguments and expressions ----
  void ParseCall(std::string s, std::string& name, TExcuteCommandParam& param);
  void ParseSet(std::string s, TArgSet& arg_set);
  void ParseValue(std::string s, int32_t& value, int32_t& code);
  bool FindVariable(const std::string& s, int32_t& value) const;
  bool Assign(std::string s);
  std::string EvaluateBracket(std::string s);
  void ExpandBrackets(std::string& s);
  int32_t Evaluate(std::string s);

  // String routines (also used by the field's script readers).
  static void TrimChar(std::string& s, char ch, uint8_t mode);
  static void SplitAt(std::string& s, std::string& head, char sep);
  static void ReplaceChar(std::string& s, char from, char to);
  static int32_t CountChar(const std::string& s, char ch, int32_t first, int32_t last);

  // The RTL-style number read of ParseValue without brackets or variables:
  // blanks, sign, "$"/"0x" hex or decimal, 64-bit wrapping, low 32 bits.
  static int32_t ReadNumber(const std::string& s, int32_t& code);

  // ---- Fields ----
  bool Halted = false;
  std::string FileName;
  plat::Root FileRoot = plat::Root::Data;  // root FileName was loaded from
  std::array<TVariable, kMaxVariables + 1> Variables;
  int32_t StackTop = 0;
  std::array<TStack, kMaxStack + 1> Stack;
  int32_t PC = 0;
  int32_t LineCount = 0;
  std::array<TScriptLine, kMaxLines + 1> Lines;
  int32_t LabelCount = 0;
  std::array<TLabelLine, kMaxLabels + 1> Labels;
  int32_t ScriptionCount = 0;
  std::array<int32_t, kMaxScriptions + 1> ScriptionStart{};
  int32_t NormalEventStart = 0;
  int32_t TimeEventStart = 0;
  int32_t ReadyStart = 0;
  int32_t FileBeginStart = 0;
  std::string EndMarker;
  TExcuteCommandFunc CommandFunc;
  TCheckConditionFunc ConditionFunc;
  std::vector<std::string> Commands;
  std::vector<std::string> Conditions;
  TErrorFunc ErrorHook;  // empty by default: every script error is silent

 private:
  void ClearTables();
  void StartSection(int32_t first, const char* end_marker);
  static int32_t FindKeyword(const std::vector<std::string>& list, const std::string& name);

  int64_t StepBudget = kDefaultStepBudget;
  int64_t StepsLeft = kDefaultStepBudget;
};

}  // namespace ost
