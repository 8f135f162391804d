#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/util/Log.h"

namespace Run {

// Base of tests that run the whole game as the program does: a fresh working directory for
// each test (data directories, scripts, events files), and the game's log kept quiet.
class QuietRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEnabled(false);
    _dir = std::filesystem::temp_directory_path() /
           ("kavelo-run-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(_dir);
    engine::Log::SetEnabled(true);
  }

  std::filesystem::path _dir;
};

}  // namespace Run
