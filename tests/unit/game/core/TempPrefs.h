#pragma once
// Points the process-wide preference store at a fresh SQLite file in a temporary folder for one test,
// and can reopen that file to see what actually reached the disk.
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

class TempPrefs {
 public:
  TempPrefs() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / ("beatbout-core-" + std::string(info->test_suite_name()) + "-" +
                                                     info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::store::SetPrefs(engine::store::PreferenceStore::Open(File()));
  }
  ~TempPrefs() {
    engine::store::SetPrefs(engine::store::PreferenceStore::InMemory());
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path File() const { return dir_ / "prefs.sqlite"; }
  // Commits the live store and opens the file a second time, as the next run would.
  std::unique_ptr<engine::store::PreferenceStore> Reopen() const {
    EXPECT_TRUE(engine::store::Prefs().Commit());
    return engine::store::PreferenceStore::Open(File());
  }

 private:
  std::filesystem::path dir_;
};
