// The file writer's temporaries of a file left in its folder: the entries
// named like the file followed by ".tmp" (each write makes its own,
// "<name>.tmp.XXXXXX").
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ost::test {

inline std::vector<std::string> TemporariesOf(const std::filesystem::path& file) {
  std::vector<std::string> found;
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) found.push_back(name);
  }
  return found;
}

}  // namespace ost::test
