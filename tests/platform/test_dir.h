// A temporary folder for file tests, removed with its contents at the end.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Each instance gets its own directory from mkdtemp, and both Write overloads put files beneath
// it, the text one by way of the byte one.
struct TestDir {
  std::string path;  // ends with '/'
  TestDir() {
    // mkdtemp overwrites the X's in place, so the template must be a writable array.
    char tmpl[] = "/tmp/ost_platform_XXXXXX";
    path = std::string(mkdtemp(tmpl)) + "/";
  }
  ~TestDir() { std::filesystem::remove_all(path); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path + name).parent_path());
    std::ofstream(path + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void Write(const std::string& name, const std::string& text) const {
    Write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
};
