// The shell's test bench.
#include "basic_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "shell/pixel_layer.h"

namespace ost::test {

namespace fs = std::filesystem;

// Sets up and takes down a small copy of the program for each test. SetUp empties the headless
// backend and fills a new folder, used for both roots, with pictures and tile sheets. Create then
// puts a fresh form and fresh hooks into the globals Basic and SceneHooks, and Show, which needs
// Create first, brings up the display. The hooks append to calls_, which TakeCalls hands over and
// empties.
void WriteBmpFile(const fs::path& path, int w, int h,
                  const std::function<uint32_t(int, int)>& colour) {
  plat::Bitmap bmp;
  bmp.width = w;
  bmp.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bmp.rgb.push_back(colour(x, y));
  const std::vector<uint8_t> bytes = plat::EncodeBmp24(bmp);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void ShellTest::SetUp() {
  // The process id and this counter give each SetUp a folder of its own, so parallel test
  // processes, or a test that calls SetUp twice, share no files.
  static std::atomic<int> serial{0};
  hl::Reset();
  dir_ = fs::temp_directory_path() /
         ("shell_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  plat::SetRoots(dir_.string(), dir_.string());
  WriteBmpFile(dir_ / "Vuza1.BMP", 8, 6, Vuza1Colour);
  WriteBmpFile(dir_ / "Vuza2.BMP", 8, 6, Vuza2Colour);
  // Sheet i is one flat grey, 4 + i wide and 4 high: Block2 is 6 x 4 of 0x202020.
  for (int i = 1; i <= BlockCount; ++i)
    WriteBmpFile(dir_ / ("Block" + std::to_string(i) + ".BMP"), 4 + i, 4,
                 [i](int, int) { return uint32_t(0x101010 * i); });
  // A wait that never ends would hang the test: give up instead.
  hl::SetPumpHook([](uint64_t count) {
    if (count > 500000 && !plat::Terminated()) {
      ADD_FAILURE() << "a wait never ended";
      plat::Terminate();
    }
  });
}

void ShellTest::TearDown() {
  hl::SetPresentHook(nullptr);
  // The hooks are still in place here because FormDestroy calls the End hook of the running scene.
  Basic.FormDestroy();
  Basic = TBasic();
  SceneHooks = TSceneHooks();
  hl::Reset();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void ShellTest::Create(bool full_screen) {
  VeShSubInitialization();
  InitOptions();
  Options.FullScreen = full_screen ? 1 : 0;
  Basic = TBasic();
  TSceneHooks& h = SceneHooks;
  h = TSceneHooks();
  // An entry is the hook's name, an @ and the request in the mailbox at that moment: start2@4 is
  // the field starting under request 4.
  auto rec = [this](const std::string& what) {
    calls_.push_back(what + "@" + std::to_string(SystemMessage.Request));
  };
  for (int s = 0; s < 4; ++s) {
    const std::string n = std::to_string(s);
    h.Start[s] = [rec, n] { rec("start" + n); };
    h.End[s] = [rec, n] { rec("end" + n); };
  }
  // The call is recorded before the test's own function runs, so the entry stays even when that
  // function throws.
  h.Frame[0] = [this, rec] {
    rec("frame0");
    if (on_title_frame_) on_title_frame_();
  };
  h.Frame[1] = [rec] { rec("frame1"); };
  h.Frame[2] = [this, rec] {
    rec("frame2");
    if (on_field_frame_) on_field_frame_();
  };
  h.Frame[3] = [rec] { rec("frame3"); };
  h.SavePersons = [rec] { rec("save"); };
  h.RestorePersons = [rec] { rec("restore"); };
  h.TimeReached = [this](const TGameTime&) { return time_reached_; };
  h.LoadGame = [rec](int slot) { rec("load" + std::to_string(slot)); };
  h.ExecuteScriptLine = [rec](const std::string& line) { rec("exec(" + line + ")"); };
  h.RunNormalEvent = [rec] {
    rec(std::string("normal") + (SystemMessage.Has(kEventBump) ? "+bump" : ""));
  };
  h.RunTimeEvent = [rec] { rec("time"); };
  h.BattleEndCode = [this] { return battle_end_code_; };
  h.SetBattleEndCode = [this](int c) { battle_end_code_ = c; };
  h.BattleRequestResult = [this] { return battle_result_; };
  Basic.FormCreate();
}

void ShellTest::Show() {
  Basic.FormShow();
  ASSERT_TRUE(Basic.BackBuffer && Basic.PictureA() && Basic.PictureB());
}

std::string ShellTest::TakeCalls() {
  std::string s;
  for (const std::string& c : calls_) s += (s.empty() ? "" : " ") + c;
  calls_.clear();
  return s;
}

void ShellTest::Fill(plat::Surface& s, const std::function<uint16_t(int, int)>& colour) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = colour(x, y);
}

uint16_t ShellTest::FramePixel(int x, int y) const {
  // Rows follow one another: in a frame 640 wide, (5, 2) is index 1285.
  return hl::PresentedFrame().at(size_t(y) * size_t(hl::PresentedWidth()) + size_t(x));
}

}  // namespace ost::test
