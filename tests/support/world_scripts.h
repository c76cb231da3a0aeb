// The sample world's map scripts as plain text, for the tests that read them
// with the game's own readers.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/qv_decode.h"

namespace ost::test {

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The plain text of a map script: the ".QV" when the world ships one, else
// the ".QVC" decoded by the game's decoder.
inline std::string ScriptText(const std::string& name, bool* compressed = nullptr) {
  namespace fs = std::filesystem;
  const fs::path world(OST_WORLD_DIR);
  // A ".QV" beside a ".QVC" is another run's decoded copy, there for a moment.
  const bool packed = fs::exists(world / (name + ".QVC"));
  if (compressed) *compressed = packed;
  if (!packed) return ReadAll(world / (name + ".QV"));
  // Per process: the test cases of a program run side by side under ctest.
  const fs::path out =
      fs::temp_directory_path() / ("worldgen_" + name + "_" + std::to_string(::getpid()) + "_decoded.QV");
  EXPECT_TRUE(DecodeFile((world / (name + ".QVC")).string(), out.string()));
  std::string text = ReadAll(out);
  fs::remove(out);
  return text;
}

}  // namespace ost::test
