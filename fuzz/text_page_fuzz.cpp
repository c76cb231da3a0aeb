// ShowTextPage on arbitrary page bytes, plain or compressed: no crash, the
// page's wait ends on a key, and no decoded copy is left behind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/qvc_format.h"
#include "shell/scene_hooks.h"

namespace fs = std::filesystem;
namespace hl = plat::headless;

namespace {

const fs::path& Dir() {
  static const fs::path dir = fs::temp_directory_path() / ("text_page_fuzz_" + std::to_string(::getpid()));
  return dir;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A 1 x 1 black BMP: the display set-up needs its two pictures.
std::string TinyBmp() {
  const uint8_t b[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0,
                         0,   0,   1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0,
                         0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  fs::create_directories(Dir());
  WriteFile(Dir() / "Vuza1.BMP", TinyBmp());
  WriteFile(Dir() / "Vuza2.BMP", TinyBmp());
  hl::Reset();
  hl::ClearAudioLog();  // (also links the backend's audio, which the shell's player needs)
  plat::SetRoots(Dir().string(), Dir().string());
  ost::InitOptions();
  ost::SceneHooks = ost::TSceneHooks();
  ost::Basic.FormCreate();
  ost::Basic.FormShow();
  if (!ost::Basic.BackBuffer) std::abort();
  hl::SetPresentHook([](uint64_t) { hl::PushKey(13); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartOnce();
  const bool compressed = size > 0 && (data[0] & 1);
  std::string bytes;
  // Compressed inputs mostly get the right header, so the stream is explored.
  if (compressed && (data[0] & 2))
    bytes.assign(reinterpret_cast<const char*>(ost::qvc::kHeader), ost::qvc::kHeaderSize);
  if (size > 0) bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fs::path plain = Dir() / "Page.QV", packed = Dir() / "Page.QVC";
  fs::remove(plain);
  fs::remove(packed);
  WriteFile(compressed ? packed : plain, bytes);
  ost::HanSelectFont(size > 1 ? data[1] & 1 : 0);
  ost::HanSetGradient(size > 1 ? (data[1] >> 1) & 1 : 0);
  ost::ShowTextPage("Page", 0xFFFFFF);
  if (compressed && fs::exists(plain)) std::abort();  // no decoded copy is written
  if (!compressed && !fs::exists(plain)) std::abort();  // a plain page is never deleted
  return 0;
}
