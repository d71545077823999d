/*
 * Checks how DesktopShareSheet copies a shared picture into a folder under a new numbered name,
 * and how PicturesFolder picks that folder. Sharing runs against a temporary folder with a
 * harmless opener command. The folder lookup reads process-wide environment variables, so EnvVar
 * sets them for one scope and restores them afterwards.
 */
#include "engine/services/DesktopShareSheet.h"

#include "ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using servicestest::LogCapture;
using servicestest::ReadAll;
using servicestest::TempDir;

TEST(DesktopShareSheet, EveryShareGetsANewFileInThePicturesFolder) {
  TempDir dir;
  engine::services::DesktopShareSheet sheet(dir / "Pictures", "Beatbout-", "true");  // an opener that does nothing
  const auto shot = dir / "Screenshot.png";
  std::ofstream(shot, std::ios::binary) << "first picture";
  ASSERT_TRUE(sheet.ShareFile(shot));
  EXPECT_EQ(sheet.LastCopy(), dir / "Pictures" / "Beatbout-Screenshot-1.png");
  // Reopening truncates the source, so the same path now has other content; the first copy must
  // not change with it.
  std::ofstream(shot, std::ios::binary) << "second";
  ASSERT_TRUE(sheet.ShareFile(shot));
  EXPECT_EQ(ReadAll(dir / "Pictures" / "Beatbout-Screenshot-1.png"), "first picture") << "an earlier share is kept";
  EXPECT_EQ(ReadAll(dir / "Pictures" / "Beatbout-Screenshot-2.png"), "second");

  LogCapture log;
  EXPECT_FALSE(sheet.ShareFile(dir / "missing.png"));
  EXPECT_FALSE(sheet.ShareFile(dir / "Pictures")) << "a folder is not a file to share";
  EXPECT_EQ(log.lines.size(), 2u);

  // An opener that cannot start: the picture is shared all the same, with a warning.
  engine::services::DesktopShareSheet noOpener(dir / "Pictures", "Beatbout-", "beatbout-no-such-opener");
  // The number goes on to 3 although this is a new object, so it depends on the files already in
  // the folder and not on a counter inside the sheet.
  EXPECT_TRUE(noOpener.ShareFile(shot));
  EXPECT_EQ(log.Count("cannot be started"), 1u);
  EXPECT_EQ(ReadAll(dir / "Pictures" / "Beatbout-Screenshot-3.png"), "second");
}

// Sets a variable, or unsets it when given nullopt, and puts the old state back on destruction.
// The old value is copied because setenv may invalidate what getenv returned. Only the name's
// pointer is kept, so the name must outlive the object; the tests pass literals.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopShareSheet, PicturesFolderFollowsTheXdgSettings) {
  TempDir dir;
  const std::string home = (dir / "home").string();
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EnvVar homeVar("HOME", home);
  {
    EnvVar config("XDG_CONFIG_HOME", (dir / "config").string());
    EnvVar pictures("XDG_PICTURES_DIR", "/srv/pictures");
    // The environment variable wins although user-dirs.dirs names another folder.
    EXPECT_EQ(engine::services::PicturesFolder(), "/srv/pictures");
  }
  {
    EnvVar config("XDG_CONFIG_HOME", (dir / "config").string());
    EnvVar pictures("XDG_PICTURES_DIR", std::nullopt);
    // Without the variable the entry in user-dirs.dirs decides, with $HOME expanded.
    EXPECT_EQ(engine::services::PicturesFolder(), home + "/Bilder");
  }
  {
    EnvVar config("XDG_CONFIG_HOME", (dir / "nowhere").string());
    // A relative path is ignored and this config folder has no user-dirs.dirs, which leaves
    // Pictures under HOME.
    EnvVar pictures("XDG_PICTURES_DIR", "relative/ignored");
    EXPECT_EQ(engine::services::PicturesFolder(), std::filesystem::path(home) / "Pictures");
  }
}

}  // namespace
