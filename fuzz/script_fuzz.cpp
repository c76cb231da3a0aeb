// libFuzzer target of the script interpreter: the input becomes a script
// file in a temporary folder, is loaded through the platform's file service
// and each section is run with no-op callbacks under a step budget.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "script/imf.h"

namespace {

std::string g_dir;  // the temporary folder, made at the first input

const std::string& Folder() {
  if (g_dir.empty()) {
    char tmpl[] = "/tmp/ost_script_fuzz_XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) abort();
    g_dir = made;
    plat::SetRoots(g_dir, g_dir);
  }
  return g_dir;
}

struct Cleanup {
  ~Cleanup() {
    if (g_dir.empty()) return;
    std::remove((g_dir + "/fuzz.QV").c_str());
    rmdir(g_dir.c_str());
  }
} cleanup;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = Folder();
  std::string text;
  // Most inputs get past the description block; an input whose first byte is
  // '#' is taken as it is.
  if (size == 0 || data[0] != '#') text = "Description End\n";
  text.append(reinterpret_cast<const char*>(data), size);
  {
    std::FILE* f = std::fopen((dir + "/fuzz.QV").c_str(), "wb");
    if (!f) return 0;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }

  std::unique_ptr<ost::TIMF> imf;
  ost::TIMF* self = nullptr;
  imf = ost::TIMF::Create(
      [&self](ost::TExcuteCommandParam& p) -> int32_t {
        // "load": reload the file, as a map change or a return would.
        if (p.Index == 3 && self) self->LoadScript("fuzz.QV");
        return p.IntArgs[1];
      },
      [](ost::TExcuteCommandParam& p) { return p.IntArgs[1] != 0; },
      {"test", "talk", "", "load", "set var", "get var"},
      {"equal to", "event is set", "time is"});
  self = imf.get();
  imf->SetStepBudget(20000);
  try {
    imf->LoadScript("fuzz.QV");
  } catch (const plat::InOutError&) {
    return 0;
  }
  try {
    imf->StartReadySection();
    imf->RunToHalt();
    imf->StartNormalEvent();
    imf->RunToHalt();
    imf->StartTimeEvent();
    imf->RunToHalt();
    const int scriptions = imf->ScriptionCount < 8 ? imf->ScriptionCount : 8;
    for (int n = 0; n <= scriptions + 1; ++n) {
      imf->StartScription(n);
      imf->RunToHalt();
      imf->StartScriptionAnswer(n);
      imf->RunToHalt();
    }
    // The expression evaluator and the value reader on the raw text.
    const std::string raw(reinterpret_cast<const char*>(data), size < 512 ? size : 512);
    imf->Evaluate(raw);
    int32_t value = 0, code = 0;
    imf->ParseValue(raw, value, code);
  } catch (const plat::InOutError&) {
  }
  return 0;
}
