// The sample world's map scripts as plain text, for the tests that read them
// with the game's own readers.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
  const bool packed = fs::exists(world / (name + ".QVC"));
  if (compressed) *compressed = packed;
  if (!packed) return ReadAll(world / (name + ".QV"));
  std::vector<uint8_t> text;
  EXPECT_TRUE(DecodeBytes((world / (name + ".QVC")).string(), &text));
  return std::string(text.begin(), text.end());
}

}  // namespace ost::test
