// Tests of the script interpreter TIMF: loader, statements and control
// flow, calls and expressions. Scripts are written into a temporary folder
// that is both file roots, and loaded through the platform's file service.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/files.h"
#include "script/imf.h"

using ost::TArgSet;
using ost::TExcuteCommandParam;
using ost::TIMF;

namespace {

static_assert(!std::is_default_constructible_v<TIMF>, "TIMF is made by Create only");
static_assert(!std::is_copy_constructible_v<TIMF>);
static_assert(sizeof(TIMF) >= 775000, "the tables are held in place");

const char kLabelNotFound[] = "라벨을 찾을 수 없습니다.";
const char kCommandNotFound[] = "명령을 찾을 수 없습니다.";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A temporary folder set as both roots, and an interpreter whose callbacks
// record what they are asked to do.
class Script : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ost_script_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    plat::SetRoots(dir_, dir_);
    imf_ = TIMF::Create([this](TExcuteCommandParam& p) { return OnCommand(p); },
                        [this](TExcuteCommandParam& p) { return OnCondition(p); },
                        {"test", "talk", "", "mark", "count", "value", "load", "set"},
                        {"yes", "no", "equal to", "arg"});
    imf_->ErrorHook = [this](const std::string& m, const std::string& d) {
      errors_.push_back({m, d});
    };
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int32_t OnCommand(TExcuteCommandParam& p) {
    switch (p.Index) {
      case 0:
        log_.push_back("test");
        return 1;
      case 1:
        log_.push_back("talk:" + p.StrArgs[1]);
        return 0;
      case 2:
        log_.push_back("empty");
        return 0;
      case 3:
        log_.push_back("mark:" + std::to_string(p.IntArgs[1]));
        return 0;
      case 4:
        return ++count_;
      case 5:
        return p.IntArgs[1];
      case 6:
        imf_->LoadScript(p.StrArgs[1]);
        return 0;
      default:
        last_param_ = p;
        return 0;
    }
  }
  bool OnCondition(TExcuteCommandParam& p) {
    switch (p.Index) {
      case 0:
        return true;
      case 1:
        return false;
      case 2:
        return p.IntArgs[1] == p.IntArgs[2];
      default:
        return p.IntArgs[1] != 0;
    }
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream out(dir_ + "/" + name, std::ios::binary);
    out << text;
  }
  // Loads a file with the given statements as its normal event section.
  void LoadNormal(const std::string& body, const std::string& name = "t.QV") {
    Write(name, "Description End\nNormal Event Begin\n" + body + "Normal Event End\n");
    ASSERT_TRUE(imf_->LoadScript(name));
  }
  std::vector<std::string> RunNormal(const std::string& body) {
    LoadNormal(body);
    log_.clear();
    imf_->StartNormalEvent();
    imf_->RunToHalt();
    return log_;
  }
  int Declare(const std::string& name, int32_t value) {
    for (int i = 1; i <= TIMF::kMaxVariables; ++i) {
      if (imf_->Variables[i].Name.empty()) {
        imf_->Variables[i].Name = name;
        imf_->Variables[i].Value = value;
        return i;
      }
    }
    return 0;
  }
  int32_t Var(const std::string& name) {
    int32_t v = 0;
    EXPECT_TRUE(imf_->FindVariable(name, v)) << name;
    return v;
  }
  int UsedSlots() const {
    int n = 0;
    for (int i = 1; i <= TIMF::kMaxVariables; ++i) n += imf_->Variables[i].Name.empty() ? 0 : 1;
    return n;
  }

  std::string dir_;
  std::unique_ptr<TIMF> imf_;
  std::vector<std::string> log_;
  std::vector<std::pair<std::string, std::string>> errors_;
  int count_ = 0;
  TExcuteCommandParam last_param_;
};

using Log = std::vector<std::string>;

// ---- The loader -----------------------------------------------------------

struct ExpectedLine {
  int indent;
  std::string text;
};

void CheckFixture(TIMF& imf) {
  const std::string long_text = "talk(\"" + std::string(144, 'x');
  const std::vector<ExpectedLine> lines = {
      {0, "test()"},
      {1, "if equal to(counter, 0)"},
      {2, "talk(\"seven\")"},
      {1, "talk(\"four\")"},
      {2, "talk(\"six\")"},
      {1, "/ an indented single slash is kept"},
      {0, "Time Event End"},
      {0, "talk(\"\xc7\xd1\xb1\xdb\")"},  // code page 949, byte for byte
      {0, "return"},
      {0, "Normal Event Begin"},  // the marker with a trailing blank is a line
      {0, "gosub(helper)"},
      {0, long_text},  // a 200-byte line keeps its first 150 bytes
      {0, "Normal Event End"},
      {0, "set var(1, 2)"},
      {0, "Script File Begin"},
      {0, "talk(\"hello\")"},
      {0, "Scription Begin"},
      {0, "talk(\"answer\")"},
      {0, "Scription End"},
      {0, "Scription Begin"},
      {0, "Scription End"},
  };
  ASSERT_EQ(imf.LineCount, static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(imf.Lines[i + 1].Indent, lines[i].indent);
    EXPECT_EQ(imf.Lines[i + 1].Text(), lines[i].text);
  }
  EXPECT_EQ(imf.Lines[12].Text().size(), 150u);

  const std::vector<std::pair<int, std::string>> labels = {
      {0, "first:"}, {7, "   inner:"}, {7, "sub helper"}, {17, "answer:"}};
  ASSERT_EQ(imf.LabelCount, static_cast<int>(labels.size()));
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(imf.Labels[i + 1].Line, labels[i].first);
    EXPECT_EQ(imf.Labels[i + 1].Name, labels[i].second);
  }

  EXPECT_EQ(imf.Variables[1].Name, "counter");
  EXPECT_EQ(imf.Variables[2].Name, " spaced");  // two blanks after the word
  EXPECT_EQ(imf.Variables[3].Name, "");

  EXPECT_EQ(imf.TimeEventStart, 1);
  EXPECT_EQ(imf.NormalEventStart, 10);
  EXPECT_EQ(imf.ReadyStart, 14);
  EXPECT_EQ(imf.FileBeginStart, 16);  // "Script File Begin" is line 15
  ASSERT_EQ(imf.ScriptionCount, 2);
  EXPECT_EQ(imf.ScriptionStart[1], 16);
  EXPECT_EQ(imf.ScriptionStart[2], 20);
  EXPECT_EQ(imf.PC, 0);
  EXPECT_FALSE(imf.Halted);
}

TEST_F(Script, LoaderFixtureWithLfAndCrLf) {
  const std::string text = Slurp(OST_SOURCE_DIR "/tests/script/data/loader.QV");
  ASSERT_FALSE(text.empty());
  Write("loader.QV", text);
  ASSERT_TRUE(imf_->LoadScript("loader.QV"));
  EXPECT_EQ(imf_->FileName, "loader.QV");
  CheckFixture(*imf_);

  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  Write("crlf.QV", crlf);
  auto other = TIMF::Create(nullptr, nullptr, {}, {});
  ASSERT_TRUE(other->LoadScript("crlf.QV"));
  CheckFixture(*other);
}

TEST_F(Script, LoaderRootIsAParameter) {
  const std::string exe = dir_ + "/exe";
  std::filesystem::create_directory(exe);
  plat::SetRoots(exe, dir_);
  Write("exe/only.QV", "Description End\ntest()\n");
  EXPECT_FALSE(imf_->LoadScript("only.QV", plat::Root::User));
  EXPECT_TRUE(imf_->LoadScript("only.QV"));  // the default is the data folder
  EXPECT_EQ(imf_->FileRoot, plat::Root::Data);
  EXPECT_EQ(imf_->LineCount, 1);
}

TEST_F(Script, FileWithoutDescriptionEndLoadsNoLines) {
  Write("a.QV", "Normal Event Begin\ntest()\nfoo:\nvariable v\n");
  ASSERT_TRUE(imf_->LoadScript("a.QV"));
  EXPECT_EQ(imf_->LineCount, 0);
  EXPECT_EQ(imf_->LabelCount, 0);
  EXPECT_EQ(imf_->NormalEventStart, 0);
  EXPECT_EQ(UsedSlots(), 0);
}

TEST_F(Script, SectionStartsAreClearedByEachLoad) {
  LoadNormal("test()\n");
  Write("time.QV", "Description End\nTime Event Begin\ntest()\n");
  ASSERT_TRUE(imf_->LoadScript("time.QV"));
  EXPECT_EQ(imf_->TimeEventStart, 1);
  LoadNormal("test()\n");
  EXPECT_EQ(imf_->TimeEventStart, 0);
}

TEST_F(Script, FailedOpenKeepsEverything) {
  // The tables are cleared only when the open succeeded.
  LoadNormal("test()\n");
  imf_->PC = 1;
  imf_->Halted = true;
  EXPECT_FALSE(imf_->LoadScript("missing.QV"));
  EXPECT_EQ(imf_->LineCount, 2);
  EXPECT_EQ(imf_->NormalEventStart, 1);
  EXPECT_EQ(imf_->FileName, "t.QV");
  EXPECT_EQ(imf_->PC, 1);
  EXPECT_TRUE(imf_->Halted);
}

TEST_F(Script, ReadErrorPartWayLeavesTablesEmpty) {
  // A raise in the middle of the read (here from the error hook, at the
  // 101st scription) reaches the caller and leaves no half-filled tables.
  std::string text = "Description End\nNormal Event Begin\ntest()\nlabel:\n";
  for (int i = 0; i < 101; ++i) text += "Scription Ready\nScription Begin\nScription End\n";
  Write("big.QV", text);
  imf_->ErrorHook = [](const std::string&, const std::string&) {
    throw plat::InOutError(100, "Read beyond end of file");
  };
  EXPECT_THROW(imf_->LoadScript("big.QV"), plat::InOutError);
  EXPECT_EQ(imf_->LineCount, 0);
  EXPECT_EQ(imf_->LabelCount, 0);
  EXPECT_EQ(imf_->ScriptionCount, 0);
  EXPECT_EQ(imf_->NormalEventStart, 0);
  EXPECT_EQ(imf_->FileBeginStart, 0);
}

TEST_F(Script, RedeclarationReusesItsSlot) {
  // Reloading a map does not use up the 50 slots; values are kept.
  std::string body;
  for (int i = 0; i < 30; ++i) body += "variable v" + std::to_string(i) + "\n";
  Write("vars.QV", "Description End\n" + body);
  ASSERT_TRUE(imf_->LoadScript("vars.QV"));
  EXPECT_EQ(UsedSlots(), 30);
  ASSERT_TRUE(imf_->Assign("v7 = 42"));
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(imf_->LoadScript("vars.QV"));
  EXPECT_EQ(UsedSlots(), 30);
  EXPECT_EQ(Var("v7"), 42);
  // A later file declaring the same name sees the same value.
  Write("other.QV", "Description End\nvariable v7\nvariable fresh\n");
  ASSERT_TRUE(imf_->LoadScript("other.QV"));
  EXPECT_EQ(Var("v7"), 42);
  EXPECT_EQ(Var("fresh"), 0);
  EXPECT_EQ(UsedSlots(), 31);
}

struct LimitCase {
  const char* what;
  std::string (*make)();
  int lines, labels, variables, scriptions, errors;
  const char* error_message;
};

std::string Repeat(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

std::string Numbered(const std::string& prefix, const std::string& suffix, int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + suffix + "\n";
  return s;
}

TEST_F(Script, LoaderLimits) {
  const LimitCase cases[] = {
      {"5001 lines", [] { return Repeat("test()\n", 5001); }, 5000, 0, 0, 0, 1, "MAX_LINE = 5000"},
      {"101 labels", [] { return Numbered("l", ":", 101); }, 0, 100, 0, 0, 0, nullptr},
      {"51 declarations", [] { return Numbered("variable v", "", 51); }, 0, 0, 50, 0, 0, nullptr},
      {"101 scriptions",
       [] { return Repeat("Scription Ready\ntalk(\"x\")\nScription Begin\nScription End\n", 101); },
       303, 0, 0, 100, 1, "사람이 너무 많습니다"},
      {"200-byte line", [] { return std::string(200, 'a') + "\n"; }, 1, 0, 0, 0, 0, nullptr},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto imf = TIMF::Create(nullptr, nullptr, {}, {});
    std::vector<std::pair<std::string, std::string>> errors;
    imf->ErrorHook = [&](const std::string& m, const std::string& d) { errors.push_back({m, d}); };
    Write("limit.QV", "Description End\n" + c.make());
    ASSERT_TRUE(imf->LoadScript("limit.QV"));
    EXPECT_EQ(imf->LineCount, c.lines);
    EXPECT_EQ(imf->LabelCount, c.labels);
    int used = 0;
    for (int i = 1; i <= TIMF::kMaxVariables; ++i) used += imf->Variables[i].Name.empty() ? 0 : 1;
    EXPECT_EQ(used, c.variables);
    EXPECT_EQ(imf->ScriptionCount, c.scriptions);
    ASSERT_EQ(static_cast<int>(errors.size()), c.errors);
    if (c.errors) {
      EXPECT_EQ(errors[0].first, c.error_message);
    }
  }
  // Details of the limits.
  auto imf = TIMF::Create(nullptr, nullptr, {}, {});
  std::vector<std::string> details;
  imf->ErrorHook = [&](const std::string&, const std::string& d) { details.push_back(d); };
  Write("limit.QV", "Description End\n" + Repeat("test()\n", 5001) +
                        Repeat("Scription Ready\nScription Begin\nScription End\n", 101));
  ASSERT_TRUE(imf->LoadScript("limit.QV"));
  ASSERT_EQ(details.size(), 1u + 101u * 2u + 1u);  // lines past 5000 dropped too
  EXPECT_EQ(details[0], "");
  Write("limit.QV", "Description End\n" + std::string(200, 'b') + "\n");
  ASSERT_TRUE(imf->LoadScript("limit.QV"));
  EXPECT_EQ(imf->Lines[1].Text(), std::string(150, 'b'));
  // The 101st scription's lines are stored as ordinary lines; its marker is
  // not recorded.
  Write("limit.QV", "Description End\n" +
                        Repeat("Scription Ready\ntalk(\"x\")\nScription Begin\nScription End\n", 101));
  details.clear();
  ASSERT_TRUE(imf->LoadScript("limit.QV"));
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0], "MAX_PERSON = 100");
  EXPECT_EQ(imf->ScriptionStart[100], 99 * 3 + 1);
}

TEST_F(Script, LoadingTwiceWithoutReuseWouldExhaust) {
  // 50 names, loaded five times, still leave all 50 findable.
  Write("v.QV", "Description End\n" + Numbered("variable n", "", 50));
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(imf_->LoadScript("v.QV"));
  EXPECT_EQ(UsedSlots(), 50);
  int32_t v = 0;
  EXPECT_TRUE(imf_->FindVariable("n50", v));
}

// ---- Statements and control flow ------------------------------------------

struct IfCase {
  const char* what;
  const char* body;
  Log expected;
};

TEST_F(Script, IfElseTable) {
  const IfCase cases[] = {
      {"same indent, true", "if yes()\n   talk(\"body\")\nelse\n   talk(\"else\")\ntalk(\"after\")\n",
       {"talk:body", "talk:after"}},
      {"same indent, false", "if no()\n   talk(\"body\")\nelse\n   talk(\"else\")\ntalk(\"after\")\n",
       {"talk:else", "talk:after"}},
      {"other indent, true",
       "test()\n   if yes()\n      talk(\"body\")\nelse\n   talk(\"else\")\ntalk(\"after\")\n",
       {"test", "talk:body", "talk:after"}},
      {"other indent, false",
       "test()\n   if no()\n      talk(\"body\")\nelse\n   talk(\"else\")\ntalk(\"after\")\n",
       {"test", "talk:after"}},
      {"deeper else is skipped with the body",
       "if no()\n   talk(\"body\")\n   else\n      talk(\"else\")\ntalk(\"after\")\n", {"talk:after"}},
      {"if not, false", "if not no()\n   talk(\"body\")\ntalk(\"after\")\n",
       {"talk:body", "talk:after"}},
      {"if not, true", "if not yes()\n   talk(\"body\")\ntalk(\"after\")\n", {"talk:after"}},
      {"if not, unknown condition", "if not maybe()\n   talk(\"body\")\n", {"talk:body"}},
      {"if, unknown condition", "if maybe()\n   talk(\"body\")\ntalk(\"after\")\n", {"talk:after"}},
      {"condition arguments", "if equal to(3, 3)\n   talk(\"eq\")\nif equal to(3, 4)\n   talk(\"ne\")\n",
       {"talk:eq"}},
      {"elsewhere is an else line", "elsewhere()\n   talk(\"skipped\")\ntalk(\"after\")\n",
       {"talk:after"}},
      {"nested", "if yes()\n   if no()\n      talk(\"a\")\n   else\n      talk(\"b\")\n   talk(\"c\")\n",
       {"talk:b", "talk:c"}},
  };
  for (const IfCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunNormal(c.body), c.expected);
  }
}

TEST_F(Script, FalseIfOnLastLineEndsTheSection) {
  Write("t.QV", "Description End\nNormal Event Begin\ntalk(\"a\")\nif no()\n");
  ASSERT_TRUE(imf_->LoadScript("t.QV"));
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_EQ(log_, Log{"talk:a"});
  EXPECT_TRUE(imf_->Halted);
}

TEST_F(Script, EndLineOfAnotherSectionIsNoCall) {
  EXPECT_EQ(RunNormal("Time Event End\ntalk(\"a\")\n"), (Log{"empty", "talk:a"}));
}

TEST_F(Script, HaltScriptAndEndMarker) {
  EXPECT_EQ(RunNormal("talk(\"a\")\nhalt script\ntalk(\"b\")\n"), Log{"talk:a"});
  EXPECT_EQ(imf_->EndMarker, "Normal Event End");
  EXPECT_EQ(RunNormal("talk(\"a\")\n"), Log{"talk:a"});
  EXPECT_EQ(imf_->PC, 2);  // halted on the end line
}

TEST_F(Script, UnknownCommandIsReported) {
  EXPECT_EQ(imf_->ExecuteStatement("shout(1)"), 0);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].first, kCommandNotFound);
  EXPECT_EQ(errors_[0].second, "shout");
  // A blank before the parenthesis belongs to the name.
  EXPECT_EQ(imf_->ExecuteStatement("test ()"), 0);
  EXPECT_EQ(errors_.back().second, "test ");
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(imf_->ExecuteStatement("test()"), 1);
}

TEST_F(Script, GotoAndMissingLabel) {
  EXPECT_EQ(RunNormal("goto(there)\ntalk(\"skipped\")\nthere:\ntalk(\"there\")\n"), Log{"talk:there"});
  errors_.clear();
  EXPECT_EQ(RunNormal("goto(nowhere)\ntalk(\"next\")\n"), Log{"talk:next"});
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].first, kLabelNotFound);
  EXPECT_EQ(errors_[0].second, "nowhere:");
}

TEST_F(Script, IndentedLabelNeedsItsBlanks) {
  EXPECT_EQ(RunNormal("goto(inner)\ntalk(\"a\")\n   inner:\ntalk(\"b\")\n"), (Log{"talk:a", "talk:b"}));
  EXPECT_EQ(RunNormal("goto(   inner)\ntalk(\"a\")\n   inner:\ntalk(\"b\")\n"), Log{"talk:b"});
}

TEST_F(Script, LabelWithLineZeroJumpsToLineOne) {
  Write("t.QV",
        "Description End\nstart:\ntalk(\"one\")\nhalt script\nNormal Event Begin\n"
        "goto(start)\n");
  ASSERT_TRUE(imf_->LoadScript("t.QV"));
  EXPECT_EQ(imf_->Labels[1].Line, 0);
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_EQ(log_, Log{"talk:one"});
}

TEST_F(Script, GosubAndReturn) {
  EXPECT_EQ(RunNormal("gosub(s)\ntalk(\"back\")\nhalt script\nsub s\ntalk(\"in\")\nreturn\n"),
            (Log{"talk:in", "talk:back"}));
  EXPECT_EQ(imf_->StackTop, 0);
}

TEST_F(Script, GosubToMissingLabelKeepsItsEntry) {
  EXPECT_EQ(RunNormal("gosub(nowhere)\ntalk(\"next\")\n"), Log{"talk:next"});
  EXPECT_EQ(errors_.back().second, "sub nowhere");
  EXPECT_EQ(imf_->StackTop, 1);
  EXPECT_EQ(imf_->Stack[1].Line, 1);
  // A later return pops it: back after line 1.
  log_.clear();
  imf_->ExecuteStatement("return");
  EXPECT_EQ(imf_->PC, 1);
  EXPECT_EQ(imf_->StackTop, 0);
}

TEST_F(Script, FiftyOneNestedGosubs) {
  // Each sub k calls sub k+1, then marks k. The 51st push is dropped, so
  // the return of sub 51 goes back into sub 49: mark 50 never runs.
  std::string body = "gosub(s1)\ntalk(\"back\")\nhalt script\n";
  for (int k = 1; k <= 51; ++k) {
    body += "sub s" + std::to_string(k) + "\n";
    if (k < 51) body += "gosub(s" + std::to_string(k + 1) + ")\n";
    body += "mark(" + std::to_string(k) + ")\nreturn\n";
  }
  Log expected = {"mark:51"};
  for (int k = 49; k >= 1; --k) expected.push_back("mark:" + std::to_string(k));
  expected.push_back("talk:back");
  EXPECT_EQ(RunNormal(body), expected);
  EXPECT_EQ(imf_->StackTop, 0);
}

TEST_F(Script, ReturnWithEmptyStackRunsLineOne) {
  Write("t.QV",
        "Description End\ntalk(\"one\")\nhalt script\nNormal Event Begin\ntalk(\"start\")\n"
        "return\nNormal Event End\n");
  ASSERT_TRUE(imf_->LoadScript("t.QV"));
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_EQ(log_, (Log{"talk:start", "talk:one"}));
  EXPECT_EQ(imf_->PopReturn(), 0);
}

TEST_F(Script, StepBudgetStopsLoops) {
  // A goto loop or an empty-stack return cannot hang the game.
  imf_->SetStepBudget(1000);
  const char* bodies[] = {"loop:\ntalk(\"x\")\ngoto(loop)\n", "test()\nreturn\n"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    errors_.clear();
    const Log log = RunNormal(body);
    EXPECT_TRUE(imf_->Halted);
    EXPECT_EQ(log.size(), 500u);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].first, "step budget exhausted");
  }
  // Each starter gives the section a fresh budget.
  errors_.clear();
  EXPECT_EQ(RunNormal("talk(\"a\")\n"), Log{"talk:a"});
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(TIMF::kDefaultStepBudget, 1000000);
  EXPECT_EQ(imf_->GetStepBudget(), 1000);
}

TEST_F(Script, DefaultBudgetIsAMillionSteps) {
  auto imf = TIMF::Create(nullptr, nullptr, {}, {});
  int reports = 0;
  imf->ErrorHook = [&](const std::string&, const std::string&) { ++reports; };
  Write("loop.QV", "Description End\nNormal Event Begin\nreturn\n");
  ASSERT_TRUE(imf->LoadScript("loop.QV"));
  imf->StartNormalEvent();
  int64_t steps = 0;
  while (!imf->Halted) {
    imf->Step();
    ++steps;
  }
  EXPECT_EQ(steps, 1000001);  // a million steps, then the halting one
  EXPECT_EQ(reports, 1);
}

TEST_F(Script, ReturnIntoASecondFile) {
  // A's subroutine ends the section; its entry stays on the stack, and B's
  // return reloads A and goes on after the gosub line there.
  Write("a.QV",
        "Description End\nNormal Event Begin\ntalk(\"a1\")\ngosub(s)\ntalk(\"a after\")\n"
        "halt script\nsub s\nhalt script\n");
  Write("b.QV", "Description End\nNormal Event Begin\ntalk(\"b1\")\nreturn\ntalk(\"b after\")\n");
  ASSERT_TRUE(imf_->LoadScript("a.QV"));
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_EQ(log_, Log{"talk:a1"});
  ASSERT_EQ(imf_->StackTop, 1);
  EXPECT_EQ(imf_->Stack[1].FileName, "a.QV");
  ASSERT_TRUE(imf_->LoadScript("b.QV"));
  log_.clear();
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_EQ(log_, (Log{"talk:b1", "talk:a after"}));
  EXPECT_EQ(imf_->FileName, "a.QV");
  EXPECT_EQ(imf_->StackTop, 0);
}

TEST_F(Script, ReturnIntoAMissingFileStopsTheRun) {
  // A gosub in a.QV, the run goes on in b.QV, and a.QV is gone before the
  // return: the entry's line belongs to a.QV, so nothing more runs. The
  // error is reported, the section halts on the return line, and b.QV stays
  // loaded with its tables.
  Write("a.QV", "Description End\nNormal Event Begin\ngosub(s)\nhalt script\nsub s\nhalt script\n");
  Write("b.QV",
        "Description End\nb1:\nNormal Event Begin\ntalk(\"b1\")\nreturn\ntalk(\"b3\")\n"
        "talk(\"b4\")\nScript File Ready\ntalk(\"ready\")\n");
  ASSERT_TRUE(imf_->LoadScript("a.QV"));
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  ASSERT_EQ(imf_->StackTop, 1);  // entry (1, a.QV)
  ASSERT_TRUE(imf_->LoadScript("b.QV"));
  std::filesystem::remove(dir_ + "/a.QV");
  log_.clear();
  errors_.clear();
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_EQ(log_, Log{"talk:b1"});
  EXPECT_TRUE(imf_->Halted);
  EXPECT_EQ(imf_->PC, 2);  // the return line of b.QV
  EXPECT_EQ(imf_->StackTop, 0);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], (std::pair<std::string, std::string>{"return: script file not loaded",
                                                             "a.QV"}));
  // b.QV is still whole: its lines, labels and sections run as before.
  EXPECT_EQ(imf_->FileName, "b.QV");
  EXPECT_EQ(imf_->LineCount, 5);
  EXPECT_EQ(imf_->LabelCount, 1);
  EXPECT_EQ(imf_->ReadyStart, 5);
  log_.clear();
  imf_->StartReadySection();
  imf_->RunToHalt();
  EXPECT_EQ(log_, Log{"talk:ready"});
  // The same stop when the return comes from a bracket inside a call: the
  // call still runs with its text, then the section ends.
  Write("a.QV", "Description End\nNormal Event Begin\ngosub(s)\nhalt script\nsub s\nhalt script\n");
  ASSERT_TRUE(imf_->LoadScript("a.QV"));
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  ASSERT_TRUE(imf_->LoadScript("b.QV"));
  std::filesystem::remove(dir_ + "/a.QV");
  imf_->Lines[1].SetText("talk([return])");
  log_.clear();
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_TRUE(imf_->Halted);
  EXPECT_EQ(imf_->FileName, "b.QV");
}

TEST_F(Script, Starters) {
  Write("s.QV",
        "Description End\nTime Event Begin\ntalk(\"time\")\nTime Event End\n"
        "Script File Ready\ntalk(\"ready\")\nScript File Begin\n"
        "name <A>\nScription Ready\ntalk(\"open1\")\nScription Begin\ntalk(\"ans1\")\nScription End\n"
        "name <B>\nScription Ready\ntalk(\"open2\")\nScription Begin\ntalk(\"ans2\")\nScription End\n"
        "Script File End\n");
  ASSERT_TRUE(imf_->LoadScript("s.QV"));
  auto run = [&](auto start) {
    log_.clear();
    start();
    imf_->RunToHalt();
    return log_;
  };
  EXPECT_EQ(run([&] { imf_->StartTimeEvent(); }), Log{"talk:time"});
  EXPECT_EQ(run([&] { imf_->StartReadySection(); }), Log{"talk:ready"});
  EXPECT_EQ(imf_->EndMarker, "Script File Begin");
  EXPECT_EQ(run([&] { imf_->StartScription(1); }), Log{"talk:open1"});
  EXPECT_EQ(run([&] { imf_->StartScription(2); }), Log{"talk:open2"});
  EXPECT_EQ(run([&] { imf_->StartScriptionAnswer(2); }), Log{"talk:ans2"});
  EXPECT_EQ(imf_->EndMarker, "Scription End");
  // Out of range: from FileBeginStart, the line after "Script File Begin".
  EXPECT_EQ(run([&] { imf_->StartScription(0); }), Log{"talk:open1"});
  EXPECT_EQ(run([&] { imf_->StartScriptionAnswer(7); }), Log{"talk:ans1"});
  // A missing section runs nothing.
  EXPECT_EQ(run([&] { imf_->StartNormalEvent(); }), Log{});
  EXPECT_TRUE(imf_->Halted);
}

TEST_F(Script, ScriptionAnswerOnLineOneNeverReadsLineZero) {
  // PC starts at 0 and line 0 is not read. A poisoned element 0 would stop
  // the search there and run "Scription Begin" as a statement.
  Write("s.QV", "Description End\nScription Ready\nScription Begin\ntalk(\"ans\")\nScription End\n");
  ASSERT_TRUE(imf_->LoadScript("s.QV"));
  ASSERT_EQ(imf_->ScriptionStart[1], 1);
  imf_->Lines[0].SetText("Scription Begin");
  imf_->StartScriptionAnswer(1);
  EXPECT_EQ(imf_->PC, 1);
  imf_->RunToHalt();
  EXPECT_EQ(log_, Log{"talk:ans"});
}

TEST_F(Script, LoadInsideACallbackGoesOnInTheNewFile) {
  Write("n.QV", "Description End\ntalk(\"n1\")\ntalk(\"n2\")\n");
  EXPECT_EQ(RunNormal("load(\"n.QV\")\ntalk(\"old\")\n"), (Log{"talk:n1", "talk:n2"}));
}

TEST_F(Script, NestedReturnInsideABracketKeepsTheOuterText) {
  // Re-entrancy: the bracket pops an entry into another file while the
  // outer call is being parsed; the outer call still runs with its own text.
  Write("a.QV", "Description End\nNormal Event Begin\ngosub(s)\nhalt script\nsub s\nhalt script\n");
  ASSERT_TRUE(imf_->LoadScript("a.QV"));
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  std::string long_arg(130, 'q');
  Write("b.QV", "Description End\nNormal Event Begin\ntalk(" + long_arg + "[return])\n");
  ASSERT_TRUE(imf_->LoadScript("b.QV"));
  log_.clear();
  imf_->StartNormalEvent();
  imf_->Step();
  ASSERT_EQ(log_.size(), 1u);  // once for ParseSet, then the entry is gone
  EXPECT_EQ(log_[0], "talk:" + long_arg + "[return]");
  EXPECT_EQ(imf_->FileName, "a.QV");
}

// ---- Calls, arguments and expressions -------------------------------------

// The corner cases of argument lists and expressions, each pinned once.
TEST_F(Script, ArgumentAndExpressionCornerCases) {
  // 1. More than six arguments: the first six are kept, the rest dropped.
  std::string name;
  TExcuteCommandParam p;
  imf_->ParseCall("f(1,2,3,4,5,6,7,8)", name, p);
  EXPECT_EQ(p.StrArgs[6], "6");
  EXPECT_EQ(p.IntArgs[6], 6);
  // 2. A ')' without its '(' stops at the empty stack; the postfix text has
  //    no fixed length (a 300-character sum: see LongAndDeepExpressions).
  EXPECT_EQ(imf_->Evaluate("4)*2"), 8);
  // 3. Division and remainder by zero give 0.
  EXPECT_EQ(imf_->Evaluate("7 / 0 + 7 % 0"), 0);
  // 4. A name that is no variable is scanned again from its second
  //    character, so digits at its end are read: ab12 reads 12.
  EXPECT_EQ(imf_->Evaluate("ab12"), 12);
  // 5. A '-' after '(' in front of a negative variable is its sign: it
  //    negates the value.
  Declare("y", -4);
  EXPECT_EQ(imf_->Evaluate("(-y)"), 4);
}

TEST_F(Script, ExpressionTable) {
  Declare("y", -4);
  Declare("big", INT_MIN);
  const std::pair<const char*, int32_t> cases[] = {
      {"3 + 4 * 2", 11},
      {"(3 + 4) * 2", 14},
      {"7 - 2 - 1", 4},
      {"7 / 2", 3},
      {"-7 / 2", -3},
      {"7 % 3", 1},
      {"-7 % 3", -1},
      {"-5", -5},
      {"+5", 5},
      {"2 * (-12)", -24},
      {"3 * -2", -2},  // the '-' is a subtraction with a missing left operand
      {"y + 1", -3},
      {"10 - y", 14},
      {"", 0},
      {"   ", 0},
      {"2147483647 + 1", INT_MIN},            // 32-bit wrap
      {"65536 * 65536", 0},                   // low 32 bits of the product
      {"99999999999999999999", 1661992959},   // 20 digits wrap in 64 bits
      {"5 / 0", 0},
      {"5 % 0", 0},
      {"(-2147483648) / (-1)", INT_MIN},
      {"(-2147483648) % (-1)", 0},
      {"big / (-1)", INT_MIN},
      {"big - 1", INT_MAX},
      {")(", 0},
      {"1)+2", 3},  // a ')' without '(' stops at the empty stack
      {"(1+2", 3},
      {"ab12", 12},  // a name that is no variable is scanned again from its 2nd character
      {"xy", -4},  // read again from its second character: the variable y
      {"qq", 0},
      {"(-y)", 4},   // '-' after '(' negates a negative variable
      {"(-y) * 2", 8},
      {"2*(-3+1)", -4},
      {"10 - (-3)", 13},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(imf_->Evaluate(text), expected);
  }
}

TEST_F(Script, LongAndDeepExpressions) {
  std::string sum = "10";
  for (int i = 0; i < 149; ++i) sum += "+1";
  ASSERT_EQ(sum.size(), 300u);  // postfix form about 600 bytes: no 256-byte limit
  EXPECT_EQ(imf_->Evaluate(sum), 159);
  std::string spaced;
  for (int i = 0; i < 100; ++i) spaced += "12 - ";
  spaced += "0";  // 501 characters
  EXPECT_EQ(imf_->Evaluate(spaced), 12 - 99 * 12);
  // 400 nested parentheses: the stack keeps 256 entries, extra pushes dropped.
  EXPECT_EQ(imf_->Evaluate(std::string(400, '(') + "1" + std::string(400, ')')), 1);
  EXPECT_EQ(imf_->Evaluate(std::string(255, '(') + "2*3" + std::string(255, ')')), 6);
  EXPECT_EQ(imf_->Evaluate(std::string(256, '(') + "2*3" + std::string(256, ')')), 3);
  // More than 256 values: pushes beyond the 256th are dropped.
  std::string values;
  for (int i = 0; i < 300; ++i) values += "1*(";
  values += "1" + std::string(300, ')');
  EXPECT_EQ(imf_->Evaluate(values), 1);
}

TEST_F(Script, Assignments) {
  Declare("x", 99);
  Declare("y", -4);
  const std::pair<const char*, int32_t> cases[] = {
      {"x = 3 + 4 * 2", 11}, {"x = (3 + 4) * 2", 14}, {"x = -5", -5}, {"x = 3 * -2", -2},
      {"x = y + 1", -3},     {"x = 10 - y", 14},      {"x = ", 0},     {"   x   =   7  ", 7},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    imf_->Variables[1].Value = 99;
    EXPECT_TRUE(imf_->Assign(text));
    EXPECT_EQ(Var("x"), expected);
  }
  // No blank on either side of '=': x is not assigned.
  imf_->Variables[1].Value = 99;
  imf_->ExecuteStatement("x=3");
  EXPECT_EQ(Var("x"), 99);
  // A name that is no variable is no assignment; the statement goes on as a call.
  EXPECT_FALSE(imf_->Assign("nothing = 3"));
  EXPECT_EQ(imf_->ExecuteStatement("test(\"a = b\")"), 1);
  EXPECT_EQ(log_, Log{"test"});
  // An assignment runs through ExecuteStatement with result 0.
  EXPECT_EQ(imf_->ExecuteStatement("x = [test()] + 1"), 0);
  EXPECT_EQ(Var("x"), 2);
}

TEST_F(Script, AssignmentToNoVariableEvaluatesNothing) {
  EXPECT_FALSE(imf_->Assign("none = [count()]"));
  EXPECT_EQ(count_, 0);
}

struct CallCase {
  const char* text;
  const char* name;
  std::vector<std::string> str;
  std::vector<int32_t> ints;
  std::vector<int> set;
};

TEST_F(Script, ParseCallTable) {
  Declare("v", 9);
  const CallCase cases[] = {
      {"f(TRUE, TRUE)", "f", {"TRUE", " TRUE"}, {1, 0}, {}},
      {"f(FALSE,v)", "f", {"FALSE", "v"}, {0, 9}, {9}},
      {"f( \"a\")", "f", {" \"a\""}, {0}, {}},  // a blank before the quote: not quoted
      {"f(\"a,b\",2)", "f", {"a,b", "2"}, {0, 2}, {2}},
      {"f(3, 5..7, 10)", "f", {"3", " 5..7", " 10"}, {3, 5, 10}, {3, 5, 6, 7, 10}},
      {"f(7..3)", "f", {"7..3"}, {7}, {3, 4, 5, 6, 7}},
      {"f(3.7)", "f", {"3.7"}, {3}, {3, 4, 5, 6, 7}},
      {"f(300)", "f", {"300"}, {300}, {44}},
      {"f(-1)", "f", {"-1"}, {-1}, {255}},
      {"f(250..260)", "f", {"250..260"}, {250}, {}},  // bounds 250 and 4 (mod 256) give 4..250
      {"f()", "f", {""}, {0}, {}},
      {"f(\"\")", "f", {""}, {0}, {}},
      {"f(\")", "f", {""}, {0}, {}},  // a lone quote reads as empty
      {"f(\"abc)", "f", {"ab"}, {0}, {}},
      {"f(a,,b)", "f", {"a", "", "b"}, {0, 0, 0}, {0}},  // the empty item hits the free slot
      {"f(1,2,3,4,5,6,7,8)", "f", {"1", "2", "3", "4", "5", "6"}, {1, 2, 3, 4, 5, 6},
       {1, 2, 3, 4, 5, 6, 7, 8}},  // more than six arguments: the first six are kept
      {"f (1)", "f ", {"1"}, {1}, {1}},
      {"f(1)x", "", {}, {}, {}},
      {"noparen", "", {}, {}, {}},
      {"f(a(b))", "f", {"a(b)"}, {0}, {}},
      {"(1)", "", {"1"}, {1}, {1}},
      {"f(0x10, $ff, 1..)", "f", {"0x10", " $ff", " 1.."}, {16, 255, 1}, {16, 255}},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::string name = "junk";
    TExcuteCommandParam p;
    p.StrArgs[3] = "junk";
    p.IntArgs[4] = 77;
    imf_->ParseCall(c.text, name, p);
    EXPECT_EQ(name, c.name);
    for (int i = 1; i <= 6; ++i) {
      const size_t k = static_cast<size_t>(i - 1);
      EXPECT_EQ(p.StrArgs[i], k < c.str.size() ? c.str[k] : "") << i;
      EXPECT_EQ(p.IntArgs[i], k < c.ints.size() ? c.ints[k] : 0) << i;
    }
    TArgSet set;
    for (int e : c.set) set.Include(e);
    if (std::string(c.text) == "f(250..260)") {
      for (int e = 4; e <= 250; ++e) set.Include(e);
    }
    EXPECT_TRUE(p.ArgSet == set);
  }
}

TEST_F(Script, ParseCallLeavesNoArgumentsWithAllSlotsFull) {
  for (int i = 1; i <= TIMF::kMaxVariables; ++i) Declare('w' + std::to_string(i), i);
  TArgSet set;
  imf_->ParseSet("a,,b", set);
  EXPECT_TRUE(set.Empty());
}

TEST_F(Script, ParseSetTable) {
  Declare("lo", 2);
  Declare("hi", 4);
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"", {}},
      {"1", {1}},
      {"1,", {1}},
      {"5..7", {5, 6, 7}},
      {"5.7", {5, 6, 7}},
      {"5...7", {5, 6, 7}},
      {"lo..hi", {2, 3, 4}},
      {"1..", {}},
      {"x..3", {}},
      {"\"a\", 3", {3}},
      {"word", {}},
      {"256, 511", {0, 255}},
      {"[test()]", {1}},
  };
  for (const auto& [text, elements] : cases) {
    SCOPED_TRACE(text);
    TArgSet expected;
    for (int e : elements) expected.Include(e);
    TArgSet set;
    set.Include(200);
    imf_->ParseSet(text, set);
    EXPECT_TRUE(set == expected) << set.Count();
  }
}

struct ValueCase {
  const char* text;
  int32_t value;
  int32_t code;
};

TEST_F(Script, ParseValueTable) {
  for (int i = 1; i <= TIMF::kMaxVariables - 1; ++i) Declare('w' + std::to_string(i), i);
  Declare("abc", 5);  // every slot full: "" finds no free slot
  const ValueCase cases[] = {
      {"12", 12, 0},
      {"  12", 12, 0},
      {"+7", 7, 0},
      {"-7", -7, 0},
      {"$1F", 31, 0},
      {"0x1f", 31, 0},
      {"0X1F", 31, 0},
      {"-$10", -16, 0},
      {"12ab", 12, 3},
      {"-12x", -12, 4},
      {"12 ", 12, 3},
      {" 5..7", 5, 3},
      {"", 0, 1},
      {"-", 0, 2},
      {"  ", 0, 3},
      {"$", 0, 2},
      {"0x", 0, 3},
      {"$fg", 15, 3},
      {"abc", 5, 0},
      {"w3", 3, 0},
      {"abd", 0, 1},
      {"4294967296", 0, 0},
      {"4294967295", -1, 0},
      {"2147483648", INT_MIN, 0},
      {"99999999999999999999", 1661992959, 0},
      {"12345678901234567890123", 1900168395, 0},
      {"[test()]", 1, 0},
      {"[value(7)]0", 70, 0},
      {"[]5", 5, 0},
      {"]5", 0, 1},
      {"TRUE", 0, 1},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = 123, code = 123;
    imf_->ParseValue(c.text, value, code);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(code, c.code);
  }
}

TEST_F(Script, EmptyTextFindsTheFirstFreeSlot) {
  int32_t value = 5, code = 5;
  imf_->ParseValue("", value, code);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(code, 0);
  int32_t code2 = 0;
  EXPECT_EQ(TIMF::ReadNumber("", code2), 0);
  EXPECT_EQ(code2, 1);
}

TEST_F(Script, FindVariableTakesTheFirstSlot) {
  Declare("a", 1);
  Declare("a", 2);
  int32_t v = 0;
  EXPECT_TRUE(imf_->FindVariable("a", v));
  EXPECT_EQ(v, 1);
  EXPECT_FALSE(imf_->FindVariable("A", v));  // case counts
}

TEST_F(Script, BracketedArgumentRunsTwice) {
  // Once when ParseSet reads the item, once when the argument's value is read.
  EXPECT_EQ(imf_->ExecuteStatement("mark([count()])"), 0);
  EXPECT_EQ(count_, 2);
  EXPECT_EQ(log_, Log{"mark:2"});
  // The StrArgs entry keeps the bracketed text as written.
  imf_->ExecuteStatement("set([value(5)],\"[x]\")");
  EXPECT_EQ(last_param_.Index, 7);
  EXPECT_EQ(last_param_.StrArgs[1], "[value(5)]");
  EXPECT_EQ(last_param_.IntArgs[1], 5);
  EXPECT_EQ(last_param_.StrArgs[2], "[x]");
  EXPECT_TRUE(last_param_.ArgSet.Contains(5));
}

TEST_F(Script, Brackets) {
  std::string s = "a[test()]b[]c";
  imf_->ExpandBrackets(s);
  EXPECT_EQ(s, "a1bc");
  s = "x]y[test()";
  imf_->ExpandBrackets(s);
  EXPECT_EQ(s, "x]y[test()");
  s = "no brackets";
  imf_->ExpandBrackets(s);
  EXPECT_EQ(s, "no brackets");
  s = "[[test()]]";  // the first ']' closes the first '['
  imf_->ExpandBrackets(s);
  EXPECT_EQ(s, "0]");
  EXPECT_EQ(imf_->EvaluateBracket("[test()]"), "1");
  EXPECT_EQ(imf_->EvaluateBracket("[]"), "");
  EXPECT_EQ(imf_->EvaluateBracket("test()"), "");
  EXPECT_EQ(imf_->EvaluateBracket("[value(-3)]"), "-3");
}

TEST_F(Script, StringRoutines) {
  std::string s = "  ab  ";
  TIMF::TrimChar(s, ' ', 0);
  EXPECT_EQ(s, "ab  ");
  s = "  ab  ";
  TIMF::TrimChar(s, ' ', 1);
  EXPECT_EQ(s, "  ab");
  s = "  ab  ";
  TIMF::TrimChar(s, ' ', 2);
  EXPECT_EQ(s, "ab");
  s = " a b ";
  TIMF::TrimChar(s, ' ', 3);
  EXPECT_EQ(s, "ab");
  s = "....";
  TIMF::TrimChar(s, '.', 0);
  EXPECT_EQ(s, "");
  s = "key:value:more";
  std::string head;
  TIMF::SplitAt(s, head, ':');
  EXPECT_EQ(head, "key");
  EXPECT_EQ(s, "value:more");
  s = "none";
  TIMF::SplitAt(s, head, ':');
  EXPECT_EQ(head, "none");
  EXPECT_EQ(s, "");
  s = "a-b-c";
  TIMF::ReplaceChar(s, '-', '+');
  EXPECT_EQ(s, "a+b+c");
  EXPECT_EQ(TIMF::CountChar("a\"b\"c\"", '"', 1, 6), 3);
  EXPECT_EQ(TIMF::CountChar("a\"b\"c\"", '"', -5, 4), 2);
  EXPECT_EQ(TIMF::CountChar("a\"b\"c\"", '"', 3, 100), 2);
  EXPECT_EQ(TIMF::CountChar("abc", 'a', 3, 2), 0);
  EXPECT_EQ(TIMF::CountChar("", 'a', 1, 1), 0);
}

TEST_F(Script, EmptyKeywordTakesNoCalls) {
  EXPECT_EQ(imf_->ExecuteStatement("just words"), 0);
  EXPECT_EQ(log_, Log{"empty"});
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Script, CreateStartsClean) {
  auto imf = TIMF::Create(nullptr, nullptr, {"a", "b"}, {"c"});
  EXPECT_EQ(imf->Commands, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(imf->Conditions, std::vector<std::string>{"c"});
  EXPECT_FALSE(imf->Halted);
  EXPECT_EQ(imf->PC, 0);
  EXPECT_EQ(imf->StackTop, 0);
  EXPECT_EQ(imf->LineCount, 0);
  EXPECT_EQ(imf->EndMarker, "");
  for (int i = 1; i <= TIMF::kMaxVariables; ++i) EXPECT_TRUE(imf->Variables[i].Name.empty());
  // Without callbacks, calls and conditions give 0 and False; errors are silent.
  EXPECT_EQ(imf->ExecuteStatement("a()"), 0);
  EXPECT_FALSE(imf->EvaluateCondition("c()"));
  imf->Error("m", "d");
  imf->Step();
  EXPECT_TRUE(imf->Halted);
}

}  // namespace
