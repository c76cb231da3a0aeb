// The listener every test program's clean start registers: before each test
// the current folder, the game's folders (data and user), the headless
// backend and the random seed are put back as the program started with them, then each library the program links
// puts its own globals back (the resets it is given, lowest layer first).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace ost::test {

class TCleanStart : public ::testing::EmptyTestEventListener {
 public:
  explicit TCleanStart(std::function<void()> resets) : Resets_(std::move(resets)) {}

  void OnTestProgramStart(const ::testing::UnitTest&) override {
    Cwd_ = std::filesystem::current_path();
    Data_ = plat::RootDir(plat::Root::Data);
    User_ = plat::RootDir(plat::Root::User);
    Seed_ = plat::CurrentRandSeed();
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(Cwd_, ec);
    plat::SetRoots(Data_, User_);
    plat::headless::Reset();
    plat::RandSeed(Seed_);
    Resets_();
  }

 private:
  std::function<void()> Resets_;
  std::filesystem::path Cwd_;
  std::string Data_, User_;
  uint32_t Seed_ = 0;
};

}  // namespace ost::test
