// DecodeBytes on arbitrary source bytes: no crash, and whatever the result
// (a text, a False, a raised input/output error) no file is written.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/qv_decode.h"
#include "shell/qvc_format.h"

namespace fs = std::filesystem;

// A folder of its own per input, removed afterwards (libFuzzer may end the
// process without running exit handlers).
static const fs::path& Dir() {
  static const fs::path dir = fs::temp_directory_path() / ("qv_decode_fuzz_" + std::to_string(::getpid()));
  return dir;
}

static size_t Entries() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(Dir())) ++n;
  return n;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::create_directories(Dir());
  const std::string src = (Dir() / "In.QVC").string();
  // Half the inputs get the right header, so the stream itself is explored.
  std::string bytes;
  if (size > 0 && (data[0] & 1)) bytes.assign(reinterpret_cast<const char*>(ost::qvc::kHeader), ost::qvc::kHeaderSize);
  if (size > 0) bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::FILE* f = std::fopen(src.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);

  std::vector<uint8_t> text;
  try {
    (void)ost::DecodeBytes(src, &text);
  } catch (const plat::InOutError&) {
  }
  // Decoding is done in memory: only the source remains.
  if (Entries() != 1u) std::abort();
  fs::remove_all(Dir());
  return 0;
}
