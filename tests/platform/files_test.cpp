// The file service: roots, case-insensitive look-up, safe names, block and
// line I/O with the run-time I/O error on short reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "temporaries.h"
#include "test_dir.h"

namespace {

using ost::test::TemporariesOf;
using plat::File;
using plat::Root;

struct Files : testing::Test {
  TestDir dir;
  void SetUp() override { plat::SetRoots(dir.path + "exe", dir.path + "cur/"); }
};

TEST_F(Files, RootsAreAbsoluteAndEndWithASlash) {
  EXPECT_EQ(plat::RootDir(Root::Data), dir.path + "exe/");
  EXPECT_EQ(plat::RootDir(Root::User), dir.path + "cur/");
  // A relative root names the same folder whichever root a name is built on.
  dir.Write("exe/Vuza1.BMP", "v");
  std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(dir.path);
  plat::SetRoots("exe", "./cur");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(plat::RootDir(Root::Data), dir.path + "exe/");
  EXPECT_EQ(plat::RootDir(Root::User), dir.path + "cur/");
  EXPECT_EQ(plat::ResolveFilePath(plat::RootDir(Root::Data) + "vuza1.bmp"), dir.path + "exe/Vuza1.BMP");
}

// The user's data folder: $XDG_DATA_HOME/ostrevane when that is an absolute
// path, else ~/.local/share/ostrevane; made, with the folders above it, on
// first use.
TEST_F(Files, TheUsersFolderFollowsTheEnvironmentAndIsMadeOnFirstUse) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string saved_xdg = xdg ? xdg : "", saved_home = home ? home : "";
  ::setenv("HOME", (dir.path + "home").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (dir.path + "data").c_str(), 1);
  EXPECT_EQ(plat::DefaultUserDir(), dir.path + "data/ostrevane/");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: not used
  EXPECT_EQ(plat::DefaultUserDir(), dir.path + "home/.local/share/ostrevane/");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(plat::DefaultUserDir(), dir.path + "home/.local/share/ostrevane/");
  if (xdg) ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  if (home) ::setenv("HOME", saved_home.c_str(), 1); else ::unsetenv("HOME");

  plat::SetRoots(dir.path + "exe", dir.path + "home/.local/share/ostrevane");
  EXPECT_FALSE(std::filesystem::exists(dir.path + "home"));
  EXPECT_TRUE(plat::MakeUserDir());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path + "home/.local/share/ostrevane"));
  EXPECT_TRUE(plat::MakeUserDir());  // already there
  // A headless program's own default: the folder it was started in.
  plat::SetUserDir(".");
  EXPECT_EQ(plat::RootDir(Root::User), std::filesystem::current_path().string() + "/");
}

TEST_F(Files, LooksUpNamesIgnoringCase) {
  dir.Write("exe/Block1.BMP", "b");
  dir.Write("cur/Data/Map01.ZMp", "m");
  dir.Write("exe/Pages/Story.QV", "s");
  dir.Write("cur/both.txt", "lower");
  dir.Write("cur/BOTH.txt", "upper");
  struct Case {
    Root root;
    std::string name, want;  // want relative to the test folder; empty: missing
  } cases[] = {
      {Root::Data, "Block1.BMP", "exe/Block1.BMP"},
      {Root::Data, "block1.bmp", "exe/Block1.BMP"},
      {Root::Data, "BLOCK1.Bmp", "exe/Block1.BMP"},
      {Root::User, "data/MAP01.zmp", "cur/Data/Map01.ZMp"},
      {Root::User, "BOTH.txt", "cur/BOTH.txt"},  // the exact spelling wins
      {Root::User, "both.txt", "cur/both.txt"},
      {Root::User, "Block1.BMP", ""},
      {Root::Data, "Block2.BMP", ""},
  };
  for (const Case& c : cases) {
    std::string got = plat::ResolvePath(c.root, c.name);
    EXPECT_EQ(plat::FileExists(c.root, c.name), !c.want.empty()) << c.name;
    if (!c.want.empty()) {
      EXPECT_EQ(got, dir.path + c.want) << c.name;
    }
  }
  // Paths relative to the data folder (never the current one), or absolute.
  EXPECT_EQ(plat::ResolveFilePath("PAGES/story.qv"), dir.path + "exe/Pages/Story.QV");
  EXPECT_EQ(plat::ResolveFilePath("Data/Map01.ZMp"), dir.path + "exe/Data/Map01.ZMp");
  EXPECT_EQ(plat::ResolveFilePath(dir.path + "exe/BLOCK1.BMP"), dir.path + "exe/Block1.BMP");
  EXPECT_TRUE(plat::DeleteFile(Root::Data, "block1.bmp"));
  EXPECT_FALSE(plat::FileExists(Root::Data, "Block1.BMP"));
  EXPECT_FALSE(plat::DeleteFile(Root::Data, "block1.bmp"));
}

TEST(SafeDataName, AllowsOnlyPlainNames) {
  for (const char* ok : {"Map01.ZMp", "Titl01.Mid", "a", "..hidden", "name with space", "\xB0\xA1.QV"})
    EXPECT_TRUE(plat::IsSafeDataName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../Toskmar.sav", "a/b", "/etc/passwd", "a\\b", "..\\x"})
    EXPECT_FALSE(plat::IsSafeDataName(bad)) << bad;
  EXPECT_FALSE(plat::IsSafeDataName(std::string("a\0b", 3)));
}

// Text in memory splits into the lines a file's ReadLine gives.
TEST(TextLines, SplitAsAFileReadsItsLines) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb\r\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\rb\n", {"a\rb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    size_t at = 0;
    std::string line;
    while (plat::NextTextLine(c.text, &at, &line)) got.push_back(line);
    EXPECT_EQ(got, c.lines);
    // A file of the same bytes reads the same lines.
    const std::string path = std::string(testing::TempDir()) + "text_lines.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(c.text, f);
    std::fclose(f);
    std::vector<std::string> read;
    {
      File file;
      ASSERT_TRUE(file.Open(path, File::Mode::Read));
      while (file.ReadLine(&line)) read.push_back(line);
    }
    std::remove(path.c_str());
    EXPECT_EQ(read, c.lines);
  }
}

TEST_F(Files, ShortReadRaisesTheIoError) {
  dir.Write("cur/five.bin", "12345");
  File f;
  ASSERT_TRUE(f.Open(plat::ResolvePath(Root::User, "FIVE.BIN"), File::Mode::Read));
  EXPECT_EQ(f.Size(), 5);
  char buf[8] = {};
  f.ReadExact(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "123");
  EXPECT_EQ(f.Size(), 5);  // the position is kept
  try {
    f.ReadExact(buf, 3);
    FAIL() << "no error";
  } catch (const plat::InOutError& e) {
    EXPECT_EQ(e.Code(), 100);
    EXPECT_STREQ(e.what(), "Read beyond end of file");
  }
  EXPECT_EQ(f.ReadSome(buf, 8), 0u);
  EXPECT_TRUE(f.AtEnd());

  File closed;
  EXPECT_FALSE(closed.Open(dir.path + "cur/missing", File::Mode::Read));
  EXPECT_FALSE(closed.Open(dir.path + "cur", File::Mode::Read));  // a folder
  EXPECT_THROW(closed.ReadExact(buf, 1), plat::InOutError);
  EXPECT_EQ(closed.Size(), -1);
}

TEST_F(Files, WritesAndReadsLinesEndingInLfOrCrLf) {
  dir.Write("cur/other", "");
  std::string path = dir.path + "cur/lines.txt";
  {
    File f;
    ASSERT_TRUE(f.Open(path, File::Mode::Write));
    std::string text = "first\r\nsecond\n\r\n\nlast\rtail";
    f.Write(text.data(), text.size());
  }
  File f;
  ASSERT_TRUE(f.Open(path, File::Mode::Read));
  std::vector<std::string> lines;
  std::string line;
  while (f.ReadLine(&line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "", "last\rtail"}));

  File moved = std::move(f);  // the handle moves with the object
  EXPECT_FALSE(f.IsOpen());
  EXPECT_TRUE(moved.IsOpen());

  std::vector<uint8_t> whole;
  ASSERT_TRUE(plat::ReadWholeFile(path, &whole));
  EXPECT_EQ(whole.size(), 26u);
  EXPECT_FALSE(plat::ReadWholeFile(path + ".none", &whole));
}

// A failed write that only the close sees (the bytes sat in the buffer) and
// a failed flush are reported, not lost.
TEST_F(Files, CloseAndFlushReportAFailedWrite) {
  File f;
  ASSERT_TRUE(f.Open("/dev/full", File::Mode::Write));
  f.Write("abc", 3);  // buffered: no error yet
  EXPECT_FALSE(f.Flush());
  EXPECT_FALSE(f.Close());
  ASSERT_TRUE(f.Open("/dev/full", File::Mode::Write));
  f.Write("abc", 3);
  EXPECT_FALSE(f.Close());
  EXPECT_FALSE(f.IsOpen());
  dir.Write("cur/ok.bin", "");
  ASSERT_TRUE(f.Open(dir.path + "cur/ok.bin", File::Mode::Write));
  f.Write("abc", 3);
  EXPECT_TRUE(f.Flush());
  EXPECT_TRUE(f.Close());
  EXPECT_TRUE(f.Close());  // closing a closed file has nothing to report
}

// The one file writer under the faults a machine meets: the old file stays
// byte for byte, the temporary is gone, and the message names the file.
TEST_F(Files, TheFileWriterLeavesTheOldFileWholeOnEveryFault) {
  using Kind = plat::WriteFault::Kind;
  const std::string path = dir.path + "cur/Tosk1.ZMp";
  const std::vector<uint8_t> old(300, 0x11), fresh(5000, 0x22);
  struct Case {
    const char* what;
    plat::WriteFault fault;
  } cases[] = {
      {"a full disk before the first byte", {Kind::DiskFull, "", 0}},
      {"a full disk part-way", {Kind::DiskFull, "", 4096}},
      {"a full disk for this file, named in another case", {Kind::DiskFull, "tosk1.zmp", 10}},
      {"a failed close", {Kind::CloseFails, "Tosk1.ZMp", 0}},
  };
  for (const Case& c : cases) {
    dir.Write("cur/Tosk1.ZMp", old);
    plat::SetWriteFault(c.fault);
    EXPECT_FALSE(plat::ReplaceFileDurably(path, fresh)) << c.what;
    try {
      plat::WriteFileWhole(path, fresh);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const plat::InOutError& e) {
      EXPECT_EQ(e.Code(), 101);
      EXPECT_STREQ(e.what(), "Tosk1.ZMp: Disk write error") << c.what;
    }
    plat::SetWriteFault({});
    std::vector<uint8_t> now;
    ASSERT_TRUE(plat::ReadWholeFile(path, &now));
    EXPECT_EQ(now, old) << c.what;
    EXPECT_TRUE(TemporariesOf(path).empty()) << c.what;
  }
  // A fault for another file leaves this one's write alone; and a full disk
  // with room for the whole file is no fault.
  plat::SetWriteFault({Kind::DiskFull, "Map.Inf", 0});
  EXPECT_TRUE(plat::ReplaceFileDurably(path, fresh));
  plat::SetWriteFault({Kind::DiskFull, "", int64_t(fresh.size())});
  EXPECT_TRUE(plat::ReplaceFileDurably(path, old));
  plat::SetWriteFault({});
  std::vector<uint8_t> now;
  ASSERT_TRUE(plat::ReadWholeFile(path, &now));
  EXPECT_EQ(now, old);
  // A folder that is not there: nothing is made.
  EXPECT_FALSE(plat::ReplaceFileDurably(dir.path + "none/Map.Inf", fresh));
}

// A process that has ended (its id free until the system hands it out again).
pid_t DeadProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// Whether name is a writer's temporary of file as the writer names it: the
// file, ".tmp.", the writer's process id and six letters or digits.
bool NamedAsAWritersTemporary(const std::string& name, const std::string& file) {
  const std::string head = file + ".tmp.";
  if (name.rfind(head, 0) != 0) return false;
  const std::string rest = name.substr(head.size());
  const size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string::npos || rest[0] == '0' || rest.size() != dot + 7) return false;
  for (size_t i = 0; i < rest.size(); ++i)
    if (i != dot && !(i < dot ? std::isdigit((unsigned char)rest[i]) : std::isalnum((unsigned char)rest[i])))
      return false;
  return true;
}

// A kill just before the rename: the old file is whole, and the temporary
// that is left over, named as its writer's, is never read nor written again:
// the next write makes its own, and the next start removes it.
TEST_F(Files, AKillBeforeTheRenameLeavesTheOldFile) {
  const std::string path = dir.path + "cur/Map.Inf";
  const std::vector<uint8_t> old(81, 3), fresh(81, 7);
  dir.Write("cur/Map.Inf", old);
  EXPECT_EXIT(
      {
        plat::SetWriteFault({plat::WriteFault::Kind::KilledBeforeRename, "Map.Inf", 0});
        plat::WriteFileWhole(path, fresh);
      },
      testing::KilledBySignal(SIGKILL), "");
  std::vector<uint8_t> now;
  ASSERT_TRUE(plat::ReadWholeFile(path, &now));
  EXPECT_EQ(now, old);
  const std::vector<std::string> left = TemporariesOf(path);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(NamedAsAWritersTemporary(left[0], "Map.Inf")) << left[0];
  std::vector<uint8_t> killed;
  ASSERT_TRUE(plat::ReadWholeFile(dir.path + "cur/" + left[0], &killed));
  plat::WriteFileWhole(path, fresh);
  ASSERT_TRUE(plat::ReadWholeFile(path, &now));
  EXPECT_EQ(now, fresh);
  EXPECT_EQ(TemporariesOf(path), left);
  std::vector<uint8_t> still;
  ASSERT_TRUE(plat::ReadWholeFile(dir.path + "cur/" + left[0], &still));
  EXPECT_EQ(still, killed);
  // The next start removes it: its writer has ended.
  EXPECT_EQ(plat::RemoveLeftTemporaries(dir.path + "cur/", {"Map.Inf"}), left);
  EXPECT_TRUE(TemporariesOf(path).empty());
  ASSERT_TRUE(plat::ReadWholeFile(path, &now));
  EXPECT_EQ(now, fresh);
}

// A write's temporary names the file and the writer's process, and the
// writer holds its lock while it writes.
TEST_F(Files, AWritesTemporaryNamesItsWriterAndIsLockedWhileWritten) {
  const std::string path = dir.path + "cur/Toskmar.sav";
  dir.Write("cur/Toskmar.sav", "old");
  std::string temp;
  bool locked = false;
  plat::SetSyncObserver([&](const std::string& p) {
    if (!temp.empty()) return;  // the folder's flush
    temp = p;
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0) ::close(fd);
  });
  plat::WriteFileWhole(path, std::vector<uint8_t>(30, 1));
  plat::SetSyncObserver(nullptr);
  const std::string name = temp.substr(temp.rfind('/') + 1);
  EXPECT_TRUE(NamedAsAWritersTemporary(name, "Toskmar.sav")) << name;
  EXPECT_EQ(name.substr(16, name.size() - 23), std::to_string(::getpid())) << name;
  EXPECT_TRUE(locked);
}

// At a start only the temporaries of writers no longer running go: named
// exactly as a writer names them for one of the game's files, their process
// ended, their lock free, plain files. Nothing else in the folder is
// touched: a near name, a live writer's, a held one, a link (nor what it
// points to), a folder, the player's own files.
TEST_F(Files, AStartRemovesOnlyTheTemporariesOfWritersNoLongerRunning) {
  namespace fs = std::filesystem;
  const std::string cur = dir.path + "cur/";
  const std::string dead = std::to_string(DeadProcess());
  const std::string live = std::to_string(::getppid());
  const std::string self = std::to_string(::getpid());
  enum class Put { File, Held, Link, Folder };
  const struct Case {
    std::string name;
    Put put;
    bool goes;
  } cases[] = {
      {"Toskmar.sav.tmp." + dead + ".Ab12Cd", Put::File, true},
      {"Map.Inf.tmp." + dead + ".q9Z0aa", Put::File, true},
      {"Toskmar.sav.tmp." + live + ".Ab12Cd", Put::File, false},   // its writer runs
      {"Toskmar.sav.tmp." + self + ".Ab12Cd", Put::File, false},   // this game's own
      {"Map.Inf.tmp." + dead + ".HeLd00", Put::Held, false},       // a writer holds it
      {"Toskmar.sav.tmp." + dead + ".Link00", Put::Link, false},   // never a link
      {"Map.Inf.tmp." + dead + ".Dir000", Put::Folder, false},     // nor a folder
      // Near names: kept.
      {"Toskmar.sav.tmp." + dead + ".Ab12C", Put::File, false},
      {"Toskmar.sav.tmp." + dead + ".Ab12Cde", Put::File, false},
      {"Toskmar.sav.tmp." + dead + ".Ab-2Cd", Put::File, false},
      {"Toskmar.sav.tmp." + dead + ".Ab12Cd.bak", Put::File, false},
      {"toskmar.sav.tmp." + dead + ".Ab12Cd", Put::File, false},
      {"Toskmar.sav.tmp.0" + dead + ".Ab12Cd", Put::File, false},
      {"Toskmar.sav.tmp." + dead + "x.Ab12Cd", Put::File, false},
      {"Toskmar.sav.tmp..Ab12Cd", Put::File, false},
      {"Toskmar.sav.tmp.Ab12Cd", Put::File, false},  // no writer named
      {"Other.sav.tmp." + dead + ".Ab12Cd", Put::File, false},
      {"Toskmar.sav.tmp." + dead + ".Ab12Cd~", Put::File, false},
      // The player's own files.
      {"Toskmar.sav", Put::File, false},
      {"Map.Inf", Put::File, false},
      {"notes.txt", Put::File, false},
  };
  fs::create_directories(cur);
  dir.Write("outside.txt", "the player's");
  std::vector<int> held;
  for (const Case& c : cases) {
    switch (c.put) {
      case Put::File: dir.Write("cur/" + c.name, c.name); break;
      case Put::Held: {
        dir.Write("cur/" + c.name, c.name);
        const int fd = ::open((cur + c.name).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        held.push_back(fd);
        break;
      }
      case Put::Link: fs::create_symlink(dir.path + "outside.txt", cur + c.name); break;
      case Put::Folder: fs::create_directory(cur + c.name); break;
    }
  }
  std::vector<std::string> meant;
  for (const Case& c : cases)
    if (c.goes) meant.push_back(c.name);
  std::sort(meant.begin(), meant.end());
  EXPECT_EQ(plat::RemoveLeftTemporaries(cur, {"Toskmar.sav", "Map.Inf"}), meant);
  for (const Case& c : cases)
    EXPECT_EQ(fs::exists(fs::symlink_status(cur + c.name)), !c.goes) << c.name;
  std::vector<uint8_t> outside;
  ASSERT_TRUE(plat::ReadWholeFile(dir.path + "outside.txt", &outside));
  EXPECT_EQ(std::string(outside.begin(), outside.end()), "the player's");
  for (const int fd : held) ::close(fd);
  // Let go, the held one goes at the next start; a folder that is not there
  // is no fault.
  EXPECT_EQ(plat::RemoveLeftTemporaries(cur, {"Map.Inf"}),
            std::vector<std::string>{"Map.Inf.tmp." + dead + ".HeLd00"});
  EXPECT_TRUE(plat::RemoveLeftTemporaries(dir.path + "none/", {"Map.Inf"}).empty());
}

// Two games (or tests) in one folder writing the same file at once: every
// write succeeds, and every read between them finds one writer's file whole.
TEST_F(Files, WritersOfOneFileAtOnceEachReplaceItWhole) {
  const std::string path = dir.path + "cur/Map.Inf";
  dir.Write("cur/Map.Inf", std::vector<uint8_t>(81, 1));  // writer 1's file
  constexpr int kWriters = 4, kWrites = 200;
  std::vector<pid_t> kids;
  for (int w = 1; w <= kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each writer's file has its own size and byte.
      const std::vector<uint8_t> mine(size_t(81 * w), uint8_t(w));
      for (int i = 0; i < kWrites; ++i)
        if (!plat::ReplaceFileDurably(path, mine)) ::_exit(1);
      ::_exit(0);
    }
    kids.push_back(pid);
  }
  int torn = 0;
  for (int i = 0; i < 400; ++i) {
    std::vector<uint8_t> now;
    if (!plat::ReadWholeFile(path, &now) || now.empty() || now.size() % 81 != 0) {
      ++torn;
      continue;
    }
    const size_t w = now.size() / 81;
    if (w > size_t(kWriters) || now != std::vector<uint8_t>(now.size(), uint8_t(w)))
      ++torn;
  }
  for (const pid_t pid : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
  }
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(TemporariesOf(path).empty());
}

// What stands at the old temporary's name ("<file>.tmp"), or at the target's
// name, is never written through: a symbolic link or a hard link there
// leaves the file it points to byte for byte, a folder there blocks no
// write; a link at the target's own name is replaced by the new file.
TEST_F(Files, TheWriterFollowsNoLinkAndIsBlockedByNoFolder) {
  namespace fs = std::filesystem;
  const std::string cur = dir.path + "cur/", path = cur + "Toskmar.sav";
  const std::vector<uint8_t> fresh(300, 0x5A);
  const std::string outside = dir.path + "outside.txt";
  dir.Write("outside.txt", "not the game's");
  struct {
    const char* what;
    std::function<void()> put;
  } cases[] = {
      {"a symbolic link at the temporary's name", [&] { fs::create_symlink(outside, path + ".tmp"); }},
      {"a hard link at the temporary's name", [&] { fs::create_hard_link(outside, path + ".tmp"); }},
      {"a folder at the temporary's name", [&] { fs::create_directory(path + ".tmp"); }},
      {"a symbolic link at the target's name", [&] { fs::create_symlink(outside, path); }},
      {"a hard link at the target's name", [&] { fs::create_hard_link(outside, path); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(cur);
    fs::create_directories(cur);
    c.put();
    EXPECT_TRUE(plat::ReplaceFileDurably(path, fresh)) << c.what;
    std::vector<uint8_t> now;
    ASSERT_TRUE(plat::ReadWholeFile(path, &now)) << c.what;
    EXPECT_EQ(now, fresh) << c.what;
    EXPECT_FALSE(fs::is_symlink(path)) << c.what;
    ASSERT_TRUE(plat::ReadWholeFile(outside, &now));
    EXPECT_EQ(std::string(now.begin(), now.end()), "not the game's") << c.what;
    // Only the file and what was put there are left.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(cur)) ++entries;
    EXPECT_EQ(entries, fs::exists(fs::symlink_status(path + ".tmp")) ? 2u : 1u) << c.what;
  }
  // A folder at the target's name is not replaced.
  fs::remove_all(cur);
  fs::create_directories(path);
  EXPECT_FALSE(plat::ReplaceFileDurably(path, fresh));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_TRUE(TemporariesOf(path).empty());
}

// A folder the game may write but not read (so not flush): the file is
// replaced, and the write is not reported as failed.
TEST_F(Files, AFolderThatCannotBeFlushedDoesNotFailAWriteDone) {
  const std::string path = dir.path + "cur/Toskmar.sav";
  dir.Write("cur/Toskmar.sav", std::vector<uint8_t>(10, 1));
  std::vector<std::string> synced;
  plat::SetSyncObserver([&](const std::string& p) { synced.push_back(p); });
  plat::SetWriteFault({plat::WriteFault::Kind::FolderSyncFails, "", 0});
  EXPECT_NO_THROW(plat::WriteFileWhole(path, std::vector<uint8_t>(20, 2)));
  plat::SetWriteFault({});
  plat::SetSyncObserver(nullptr);
  std::vector<uint8_t> now;
  ASSERT_TRUE(plat::ReadWholeFile(path, &now));
  EXPECT_EQ(now, std::vector<uint8_t>(20, 2));
  EXPECT_EQ(synced.size(), 1u) << "the temporary only";
  EXPECT_TRUE(TemporariesOf(path).empty());
}

TEST_F(Files, WriteFailureRaisesTheIoError) {
  File full;
  ASSERT_TRUE(full.Open("/dev/full", File::Mode::Write));
  std::vector<char> block(1 << 16, 'x');
  try {
    for (int i = 0; i < 64; ++i) full.Write(block.data(), block.size());
    EXPECT_FALSE(full.Close());
    FAIL() << "no error";
  } catch (const plat::InOutError& e) {
    EXPECT_EQ(e.Code(), 101);
  }
}

}  // namespace
