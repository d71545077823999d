// The object files: first opening, a second run, both forms, unreadable files moved aside, the
// quit and pause saves, and the typed preference tables over them.
#include "game/framework/Device.h"
#include "game/framework/File.h"
#include "game/framework/FileDelegate.h"
#include "game/framework/PlayerPrefs.h"
#include "game/framework/StringRecord.h"

#include "engine/platform/Runtime.h"

#include "support/TempDir.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

// Named (not anonymous) so that the class name in the file name is predictable.
namespace filetest {
struct Sample : Vask::Serializable<Sample> {
  int coins = 5;
  std::string name = "fresh";
  std::string ToJson() const override { return nlohmann::json{{"coins", coins}, {"name", name}}.dump(); }
  bool FromJson(std::string_view json, std::string& error) override {
    try {
      auto j = nlohmann::json::parse(json.begin(), json.end());
      coins = j.value("coins", coins);
      name = j.value("name", name);
      return true;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }
};
}  // namespace filetest

namespace {

namespace fs = std::filesystem;
using filetest::Sample;
using testsupport::ReadAll;

void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vask::Device::SetDataFolder(dir.Path());
    Configure(true);
    harness.CaptureLog();
  }
  static void Configure(bool encrypt, int saveEvent = Vask::OnPause) {
    Vask::Device& d = Vask::Device::instance();
    d.passwordHash = "0123456789abcdefghij";
    d.saltKey = "saltsaltsaltsalt18";
    d.viKey = "iv-16-characters";
    d.fileType = ".vsk";
    d.encrypt = encrypt;
    d.saveEvent = saveEvent;
    d.logType = Vask::Info | Vask::Error;
  }
  fs::path SamplePath() const { return dir.Path() / "(filetest.Sample).vsk"; }
  int Lines(std::string_view part) {
    int n = 0;
    for (const auto& l : harness.Lines()) n += l.find(part) != std::string::npos;
    return n;
  }

  testsupport::TempDir dir{"vaskfile"};
  testsupport::FrameHarness harness;
};

TEST_F(FileTest, FirstOpeningWritesDefaultsAndASecondRunReadsThemInBothForms) {
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "encrypted" : "plain");
    Configure(encrypt);
    fs::remove(SamplePath());
    auto first = Vask::File::Open<Sample>("");
    EXPECT_EQ(first->path, SamplePath().string());
    ASSERT_TRUE(fs::exists(SamplePath()));
    const std::string bytes = ReadAll(SamplePath());
    if (encrypt) {
      std::string record, error;
      EXPECT_TRUE(Vask::StringRecord::Read(bytes, record, error)) << error;
      EXPECT_EQ(bytes.find("fresh"), std::string::npos);
    } else {
      EXPECT_EQ(bytes, R"({"coins":5,"name":"fresh"})");
    }
    first->coins = 42;
    first->name = "saved";
    ASSERT_TRUE(Vask::File::Save(*first));
    auto second = Vask::File::Open<Sample>("");  // the next run
    EXPECT_EQ(second->coins, 42);
    EXPECT_EQ(second->name, "saved");
  }
  // A path already opened is not announced (nor subscribed) again.
  EXPECT_EQ(Lines("File Openned.\n" + SamplePath().string()), 1);
  EXPECT_EQ(Lines("Can't deserialize"), 0);
  // The name suffix is part of the file name.
  Vask::File::Open<Sample>("-slot2");
  EXPECT_TRUE(fs::exists(dir.Path() / "(filetest.Sample)-slot2.vsk"));
}

TEST_F(FileTest, UnreadableFilesAreMovedAsideAndReplacedByDefaults) {
  std::string plainJson = R"({"coins":9,"name":"old"})";
  std::string encrypted, error;
  Configure(true);
  {
    Sample s;
    s.coins = 9;
    ASSERT_TRUE(Vask::File::Encode(s, true, encrypted, error));
  }
  std::string wrongKey;
  {
    Vask::Device::instance().passwordHash = "another-password-20c";
    Sample s;
    ASSERT_TRUE(Vask::File::Encode(s, true, wrongKey, error));
  }
  struct Case {
    const char* name;
    bool encryptWhenRead;
    std::string bytes;
  };
  const Case cases[] = {
      {"encrypted file read as plain", false, encrypted},
      {"plain file read as encrypted", true, plainJson},
      {"garbage", true, "\x01\x02garbage"},
      {"record cut short", true, encrypted.substr(0, encrypted.size() / 2)},
      {"record of text that is not Base64", true, Vask::StringRecord::Write("%%%%")},
      {"another password", true, wrongKey},
      {"JSON of the wrong shape", false, R"({"coins":"nine"})"},
      {"empty file", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Configure(c.encryptWhenRead);
    WriteBytes(SamplePath(), c.bytes);
    const int before = Lines("Can't deserialize, file format not found.\nAttemping create another file. \n");
    auto s = Vask::File::Open<Sample>("");
    EXPECT_EQ(s->coins, 5);
    EXPECT_EQ(s->name, "fresh");
    EXPECT_EQ(Lines("Can't deserialize, file format not found.\nAttemping create another file. \n"), before + 1);
    // The old bytes are kept beside the fresh file, not deleted.
    const fs::path aside = SamplePath().string() + ".unreadable-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadAll(aside), c.bytes);
    fs::remove(aside);
    auto again = Vask::File::Open<Sample>("");
    EXPECT_EQ(again->coins, 5);
    EXPECT_FALSE(fs::exists(aside)) << "the fresh file reads back";
  }
}

TEST_F(FileTest, QuitAndPauseSaveEachOpenedPathOnce) {
  Configure(false, Vask::OnPause);
  auto s = Vask::File::Open<Sample>("");
  auto sameFile = Vask::File::Open<Sample>("");  // already opened: not subscribed again
  auto& delegate = Vask::FileDelegate::instance();
  ASSERT_EQ(delegate.openedFiles.size(), 1u);
  EXPECT_EQ(delegate.openedFiles[0].jsonData, R"({"coins":5,"name":"fresh"})");
  EXPECT_EQ(delegate.onQuit.size(), 1u);
  EXPECT_EQ(delegate.onPause.size(), 1u);

  s->coins = 1;
  sameFile->coins = 99;                // not the subscribed object: never written by the events
  delegate.OnApplicationPause(false);  // resuming saves nothing
  EXPECT_EQ(Vask::File::Open<Sample>("")->coins, 5);
  delegate.OnApplicationPause(true);
  EXPECT_EQ(Vask::File::Open<Sample>("")->coins, 1);
  EXPECT_EQ(Lines("File saved, event OnApplicationPause(bool status)\n" + SamplePath().string()), 1);
  s->coins = 2;
  delegate.OnApplicationQuit();
  EXPECT_EQ(Vask::File::Open<Sample>("")->coins, 2);
  EXPECT_EQ(Lines("File saved, event OnApplicationQuit\n" + SamplePath().string()), 1);

  // Without the OnPause flag only quitting saves; without Info no information lines.
  Configure(false, Vask::OnQuit);
  Vask::Device::instance().logType = Vask::Error;
  const int opened = Lines("File Openned.");
  Vask::File::Open<Sample>("-quit-only");
  EXPECT_EQ(delegate.onPause.size(), 1u);
  EXPECT_EQ(delegate.onQuit.size(), 2u);
  EXPECT_EQ(Lines("File Openned."), opened);
}

TEST_F(FileTest, TheApplicationsPauseAndQuitReachTheSaves) {
  Configure(false, Vask::OnPause);
  auto s = Vask::File::Open<Sample>("");
  s->coins = 11;
  harness.Inject({engine::input::EventType::FocusLost});
  harness.Frame();
  EXPECT_EQ(Vask::File::Open<Sample>("")->coins, 11) << "saved when the window lost focus";
  s->coins = 12;
  harness.Inject({engine::input::EventType::FocusGained});
  harness.Frame();
  EXPECT_EQ(Vask::File::Open<Sample>("")->coins, 11) << "resuming saves nothing";
  harness.Runtime().RequestQuit();
  harness.RunToQuit();
  EXPECT_EQ(Vask::File::Open<Sample>("")->coins, 12) << "saved at quit";
}

TEST_F(FileTest, SaveReplacesTheFileAndLeavesNoTemporaryBehind) {
  auto s = Vask::File::Open<Sample>("");
  for (int i = 0; i < 3; ++i) {
    s->coins = i;
    ASSERT_TRUE(Vask::File::Save(*s));
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"(filetest.Sample).vsk"});
  EXPECT_EQ(Vask::File::Open<Sample>("")->coins, 2);
  // A folder that cannot be written: the save answers false and says so.
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(dir.Path().c_str(), W_OK) != 0) {  // root writes anyway
    EXPECT_FALSE(Vask::File::Save(*s));
    EXPECT_EQ(Lines("File cannot be written: " + SamplePath().string()), 1);
  }
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_TRUE(Vask::File::Delete(SamplePath().string()));
  EXPECT_FALSE(Vask::File::Delete(SamplePath().string()));
}

constexpr const char* kSaverPipeVar = "FILETEST_SAVER_PIPE";
constexpr const char* kSaverFolderVar = "FILETEST_SAVER_FOLDER";

// The saver's side: 200 saves into `folder`, each a different value, framed by 'S' and 'E' on `fd`.
void RunSaver(int fd, const char* folder) {
  if (folder) Vask::Device::SetDataFolder(folder);
  auto s = Vask::File::Open<Sample>("");
  (void)!::write(fd, "S", 1);
  for (int i = 0; i < 200; ++i) {
    s->coins = 1000 + i;
    s->name = std::string(static_cast<size_t>(i % 37) * 7, 'n');  // lengths on both sides of block edges
    Vask::File::Save(*s);
  }
  (void)!::write(fd, "E", 1);
}

// Starts this test binary again as the saver, writing its marks to `fd`.
pid_t SpawnSaver(int fd, const fs::path& folder) {
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  const std::string filter = "--gtest_filter=FileTest.AKilledSaverNeverLeavesAnUnreadableFile";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 7) != "TMPDIR=") env.emplace_back(*e);
  env.push_back(std::string(kSaverPipeVar) + "=" + std::to_string(fd));
  env.push_back(std::string(kSaverFolderVar) + "=" + folder.string());
  env.push_back("TMPDIR=" + folder.string());  // the killed saver's own folders go with this test's
  std::vector<char*> argv{const_cast<char*>(exe.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;  // the saver's own test report is not this test's output
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  return failed ? -1 : pid;
}

// A child process saves 200 times (each save a different value) and is killed with SIGKILL at a
// moment drawn at random; whatever the moment, the file opens afterwards without being moved aside,
// holding the defaults or one of the values the child saved.
TEST_F(FileTest, AKilledSaverNeverLeavesAnUnreadableFile) {
  if (const char* fd = std::getenv(kSaverPipeVar)) {
    RunSaver(std::atoi(fd), std::getenv(kSaverFolderVar));
    return;
  }
  // In memory when the machine has a tmpfs: a kill tests the replacement, not the disk's sync time.
  std::unique_ptr<testsupport::TempDir> shm;
  if (fs::is_directory("/dev/shm")) {
    const char* old = std::getenv("TMPDIR");
    const std::string keep = old ? old : "";
    ::setenv("TMPDIR", "/dev/shm", 1);
    shm = std::make_unique<testsupport::TempDir>("vaskkill");
    if (old) ::setenv("TMPDIR", keep.c_str(), 1);
    else ::unsetenv("TMPDIR");
    Vask::Device::SetDataFolder(shm->Path());
  }
  const fs::path file = Vask::Device::filePath("(filetest.Sample).vsk");
  // The saver is this test binary started afresh (a fork of this process would inherit the locks its
  // other threads hold and could hang). It says 'S' when its saves begin and 'E' when they end, so
  // the kills fall inside them.
  int pipeFds[2] = {-1, -1};
  auto spawn = [&] {
    std::fflush(nullptr);
    if (::pipe(pipeFds) != 0) return pid_t(-1);
    const pid_t pid = SpawnSaver(pipeFds[1], file.parent_path());
    ::close(pipeFds[1]);
    char c = 0;
    if (pid <= 0 || ::read(pipeFds[0], &c, 1) != 1 || c != 'S') return pid_t(-1);
    return pid;
  };
  // One whole run tells how long the saves take.
  pid_t pid = spawn();
  ASSERT_GT(pid, 0);
  const auto start = std::chrono::steady_clock::now();
  char end = 0;
  ASSERT_EQ(::read(pipeFds[0], &end, 1), 1);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Vask::File::Open<Sample>("")->coins, 1199);

  std::mt19937 random(20);
  int killedMidway = 0;
  for (int round = 0; round < 20; ++round) {
    if (round % 4 == 0) fs::remove(file);  // some runs start from no file at all
    const bool existed = fs::exists(file);
    pid = spawn();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole.count())(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ::close(pipeFds[0]);
    killedMidway += WIFSIGNALED(status);
    SCOPED_TRACE("round " + std::to_string(round));
    if (!existed && !fs::exists(file)) continue;  // killed before the first file was written
    ASSERT_TRUE(fs::exists(file)) << "a file that was there is gone";
    const int before = Lines("Can't deserialize");
    auto s = Vask::File::Open<Sample>("");
    EXPECT_EQ(Lines("Can't deserialize"), before);
    EXPECT_FALSE(fs::exists(file.string() + ".unreadable-1"));
    EXPECT_TRUE(s->coins == 5 || (s->coins >= 1000 && s->coins < 1200)) << s->coins;
  }
  EXPECT_GT(killedMidway, 0);
}

TEST_F(FileTest, DeviceSettingsNameAWrongSecretLength) {
  Vask::Device d;
  d.passwordHash = "0123456789abcdefghij";
  d.saltKey = "saltsaltsaltsalt18";
  d.viKey = "iv-16-characters";
  d.fileType = ".vsk";
  EXPECT_EQ(d.SettingsError(), "");
  d.saltKey += "x";
  EXPECT_EQ(d.SettingsError(), "Device settings: saltKey must have exactly 18 characters, it has 19");
  d.saltKey = "saltsaltsaltsalt18";
  d.viKey = "iv-16-charactér";
  EXPECT_EQ(d.SettingsError(), "Device settings: viKey must be printable ASCII");
  d.viKey = "iv-16-characters";
  d.fileType = "";
  EXPECT_NE(d.SettingsError(), "");
}

// --- the typed preference tables ---

class PlayerPrefsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    Vask::PlayerPrefs::Reload();
  }
  void TearDown() override { Vask::PlayerPrefs::Reload(); }
};

TEST_F(PlayerPrefsTest, AFirstReadKeepsTheCallersDefault) {
  EXPECT_EQ(Vask::PlayerPrefs::GetInt("a", 7), 7);
  EXPECT_EQ(Vask::PlayerPrefs::GetInt("a", 9), 7);
  EXPECT_EQ(Vask::PlayerPrefs::instance().Int.Keys, std::vector<std::string>{"a"});
  EXPECT_EQ(Lines("[PlayerPrefs]Created key [a]"), 1);
  Vask::PlayerPrefs::SetFloat("f", 0.5f);
  EXPECT_EQ(Vask::PlayerPrefs::GetFloat("f", 3.f), 0.5f);
  Vask::PlayerPrefs::SetBool("b", true);
  EXPECT_TRUE(Vask::PlayerPrefs::GetBool("b", false));
  EXPECT_EQ(Vask::PlayerPrefs::GetString("s", "dflt"), "dflt");
  Vask::PlayerPrefs::SetString("s", "set");
  EXPECT_EQ(Vask::PlayerPrefs::GetString("s", "other"), "set");
  // Reading the table directly with an unknown key is an error; setting one is ignored.
  auto& ints = Vask::PlayerPrefs::instance().Int;
  EXPECT_THROW(ints.Get("missing"), std::out_of_range);
  ints.Set("missing", 3);
  EXPECT_FALSE(ints.HasKey("missing"));
}

TEST_F(PlayerPrefsTest, FacadeOperationsVisitTheirOwnTables) {
  auto& p = Vask::PlayerPrefs::instance();
  p.Quaternion.InitKey("q", {});
  p.Color32.InitKey("c32", {1, 2, 3, 4});
  p.Color.InitKey("c", {});
  EXPECT_FALSE(Vask::PlayerPrefs::HasKey("q"));
  EXPECT_FALSE(Vask::PlayerPrefs::HasKey("c32"));
  EXPECT_TRUE(Vask::PlayerPrefs::HasKey("c"));

  Vask::PlayerPrefs::DeleteKey("c32");
  Vask::PlayerPrefs::DeleteKey("q");
  EXPECT_FALSE(p.Color32.HasKey("c32"));
  EXPECT_TRUE(p.Quaternion.HasKey("q"));

  Vask::PlayerPrefs::SetInt("i", 1);
  p.Vector3.InitKey("v", {1, 2, 3});
  Vask::PlayerPrefs::DeleteAll();
  EXPECT_TRUE(p.Int.Keys.empty());
  EXPECT_TRUE(p.Vector3.Keys.empty());
  EXPECT_TRUE(p.Color.Keys.empty());
  EXPECT_EQ(p.Quaternion.Keys, std::vector<std::string>{"q"});
}

TEST_F(PlayerPrefsTest, EveryTableSurvivesASecondRunInTheEncryptedFile) {
  auto& p = Vask::PlayerPrefs::instance();
  Vask::PlayerPrefs::SetInt("i", -3);
  Vask::PlayerPrefs::SetString("s", "ünïcode \"quoted\"");
  Vask::PlayerPrefs::SetFloat("f", 1.25f);
  Vask::PlayerPrefs::SetBool("b", true);
  p.Quaternion.InitKey("q", {0.f, 0.5f, 0.f, 0.75f});
  p.Vector2.InitKey("v2", {1, 2});
  p.Vector3.InitKey("v3", {1, 2, 3});
  p.Sprite.InitKey("sp", {"UI/Coin"});
  p.Color.InitKey("c", {0.25f, 0.5f, 0.75f, 1});
  p.Color32.InitKey("c32", {1, 2, 250, 255});
  ASSERT_TRUE(Vask::PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(dir.Path() / "(Vask.PlayerPrefs).vsk"));
  const std::string json = p.ToJson();

  Vask::PlayerPrefs::Reload();
  auto& q = Vask::PlayerPrefs::instance();
  EXPECT_EQ(q.ToJson(), json);
  EXPECT_EQ(Vask::PlayerPrefs::GetInt("i", 0), -3);
  EXPECT_EQ(Vask::PlayerPrefs::GetString("s", ""), "ünïcode \"quoted\"");
  EXPECT_EQ(q.Quaternion.Get("q"), (Vask::PrefsType::Quaternion{0.f, 0.5f, 0.f, 0.75f}));
  EXPECT_EQ(q.Color32.Get("c32"), (Vask::PrefsType::Color32{1, 2, 250, 255}));
  EXPECT_EQ(q.Sprite.Get("sp").path, "UI/Coin");
  // A table whose lists differ in length is not a table: the file is moved aside.
  Configure(false);
  WriteBytes(dir.Path() / "(Vask.PlayerPrefs).vsk", R"({"Int":{"Keys":["a","b"],"Values":[1]}})");
  Vask::PlayerPrefs::Reload();
  EXPECT_TRUE(Vask::PlayerPrefs::instance().Int.Keys.empty());
  EXPECT_TRUE(fs::exists(dir.Path() / "(Vask.PlayerPrefs).vsk.unreadable-1"));
}

TEST(PlayerPrefsJson, ValuesOutOfTheirTypesRangeMakeTheTextUnreadable) {
  const char* bad[] = {
      R"({"Color32":{"Keys":["c"],"Values":[{"r":300}]}})",
      R"({"Color32":{"Keys":["c"],"Values":[{"r":1.5}]}})",
      R"({"Int":{"Keys":["i"],"Values":[2147483648]}})",
      R"({"Int":{"Keys":["i"],"Values":[18446744073709551615]}})",
      R"({"Int":{"Keys":["i"],"Values":[7.5]}})",
      R"({"Float":{"Keys":["f"],"Values":[1e39]}})",
      R"({"Vector2":{"Keys":["v"],"Values":[{"x":-1e300}]}})",
      R"({"Bool":{"Keys":["b"],"Values":["yes"]}})",
      R"({"String":{"Keys":[3],"Values":["x"]}})",
      R"({"String":{"Keys":"s","Values":"x"}})",
      R"([1,2])",
  };
  for (const char* text : bad) {
    Vask::PlayerPrefs p;
    std::string error;
    EXPECT_FALSE(p.FromJson(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  Vask::PlayerPrefs p;
  std::string error;
  EXPECT_TRUE(p.FromJson(
      R"({"Int":{"Keys":["lo","hi"],"Values":[-2147483648,2147483647]},"Color32":{"Keys":["c"],"Values":[{"r":255}]}})",
      error))
      << error;
  EXPECT_EQ(p.Int.Values, (std::vector<std::int32_t>{INT32_MIN, INT32_MAX}));
}

}  // namespace
