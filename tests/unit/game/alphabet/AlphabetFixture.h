#pragma once
// The alphabet scenes on the popup fixture's manual frame loop, over a tiny built-in content folder:
// "Data/Config" with 26 letters and two categories of three items, and a one-region rig whose skins
// are the letters (slot "Eyes" with "Eyes/1".."Eyes/3", slot "Mouths" with "Mouth/1".."Mouth/3").
// Frames also poll the HTTP client (the capture's read-back is a file:// request), and CaptureNow
// plays the application's part of a screen capture.
#include "support/WavFile.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Resources.h"
#include "engine/net/Http.h"
#include "engine/render/Bitmap.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/ShareSheet.h"
#include "game/minigames/alphabet/AlphabetNames.h"
#include "game/minigames/alphabet/AlphabetScenes.h"
#include "game/minigames/alphabet/GameManagerAlphabetGame.h"
#include "support/TempDir.h"
#include "unit/game/popups/PopupFixture.h"

#include <fmt/format.h>

#include <fstream>

inline constexpr const char* kTestCharacters[] = {"a", "b", "c", "d", "e", "k", "charles_1", "charles_6"};

class AlphabetTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    WriteContent();
    engine::assets::Resources::Instance().SetRoot(dir.Path() / "builtin");
    engine::services::Device().persistentDataPath = dir.Path() / "data";
    std::filesystem::create_directories(dir.Path() / "data");
    auto sheet = std::make_unique<engine::services::RecordingShareSheet>();
    shares = sheet.get();
    engine::services::SetShareSheet(std::move(sheet));
    RegisterAlphabetScenes();
  }
  void TearDown() override {
    Frame();  // the cells a last rebuild let go are destroyed before the scene goes
    engine::services::TakePendingScreenCaptures();
    engine::services::SetShareSheet(nullptr);
    engine::assets::Resources::Instance().SetRoot({});
    PopupTest::TearDown();
  }

  void WriteContent() {
    const auto builtin = dir.Path() / "builtin";
    std::filesystem::create_directories(builtin / "Data");
    std::filesystem::create_directories(builtin / "Alphabet");
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += fmt::format("{}\"{}\"", c == 'A' ? "" : ",", c);
    std::ofstream(builtin / "Data" / "Config.json")
        << "{\"letters\": [" << letters << "], \"categories\": [{\"id\": \"eye\", \"items\": [\"1\", \"2\", \"3\"]},"
        << " {\"id\": \"mouth\", \"items\": [\"1\", \"2\", \"3\"]}, {\"id\": \"hat\", \"items\": [\"1\"]}]}";
    engine::render::Bitmap(4, 4, {255, 0, 0, 255}).WritePng(builtin / "Alphabet" / "r.png");
    std::ofstream(builtin / "Alphabet" / "Letters.xml")
        << R"(<TextureAtlas imagePath="r.png"><SubTexture name="r" x="0" y="0" width="4" height="4"/></TextureAtlas>)";
    std::string skins =
        R"("default": {"Eyes": {"Eyes/1": {"region": "r"}, "Eyes/2": {"region": "r"}, "Eyes/3": {"region": "r"}},
                                      "Mouths": {"Mouth/1": {"region": "r"}, "Mouth/2": {"region": "r"}, "Mouth/3": {"region": "r"}}})";
    for (char c = 'A'; c <= 'Z'; ++c) skins += fmt::format(R"(, "{}": {{"Body": {{"Body": {{"region": "r"}}}}}})", c);
    std::ofstream(builtin / "Alphabet" / "Letters.rig.json")
        << R"({"format": "rig", "version": 1, "atlas": "Letters.xml", "bones": [{"name": "root"}],
              "slots": [{"name": "Body", "bone": "root", "attachment": "Body"}, {"name": "Eyes", "bone": "root"},
                        {"name": "Mouths", "bone": "root"}],
              "skins": {)"
        << skins << R"(}, "animations": {"idle": {"duration": 1, "bones": {}}}})";

    // The sound test: a few characters, three filters, icons and voices.
    std::filesystem::create_directories(builtin / "AlphabetTest" / "Icons");
    std::filesystem::create_directories(builtin / "Sounds" / "Alphabet");
    std::string list;
    for (const char* name : kTestCharacters) {
      const std::string skin =
          std::string(name).rfind("charles", 0) == 0 ? "C" : std::string(1, static_cast<char>(name[0] - 32));
      list += fmt::format("{}{{\"name\": \"{}\", \"skin\": \"{}\", \"eyes\": \"2\", \"mouth\": \"3\"}}",
                          list.empty() ? "" : ",", name, skin);
      engine::render::Bitmap(4, 4, {255, 255, 255, 255})
          .WritePng(builtin / "AlphabetTest" / "Icons" / (std::string(name) + ".png"));
    }
    std::ofstream(builtin / "AlphabetTest" / "Characters.json")
        << "{\"rig\": \"Alphabet/Letters\", \"characters\": [" << list << "]}";
    std::ofstream(builtin / "AlphabetTest" / "Filters.json")
        << R"({"shader": "character", "filters": [{"name": "Original"}, {"name": "Mono", "floats": {"_HsvSaturation": 0}},
              {"name": "Rose", "colors": {"_Color": [1, 0.5, 0.7, 1]}}]})";
    for (const char* clip : {"a", "b", "c", "d", "e", "k"})
      WriteWav(builtin / "Sounds" / "Alphabet" / (std::string(clip) + ".wav"), 0.3);
    WriteWav(builtin / "Sounds" / "Alphabet" / "charles.wav", 17);
  }

  // A mono 16-bit WAV of a quiet square tone.
  static void WriteWav(const std::filesystem::path& file, double seconds) {
    const int rate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (3000.f / 32767.f) * ((i / 50) % 2 ? 1.f : -1.f);
    testsupport::WriteWav(file, samples, rate, 1);
  }

  // A frame of the game, with HTTP completions delivered.
  void Frame(double dt = 1.0 / 60.0) {
    auto& http = engine::net::Http();
    if (http.ActiveRequests() > 0) http.WaitForActivity(50);
    http.Poll();
    RunFrame(dt);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Frame();
  }

  GameManagerAlphabetGame* OpenGame() {
    engine::SceneManager::Instance().LoadScene(alphabetnames::kGameScene);
    Frame();
    Frame();
    return GameManagerAlphabetGame::instance;
  }
  // The rig's current eye and mouth attachments.
  std::string Look() const {
    auto* game = GameManagerAlphabetGame::instance;
    const auto& pose = game->alphabetAnim->Pose();
    return pose.Skin() + " " + pose.AttachmentName(1) + " " + pose.AttachmentName(2);
  }
  // The application's part of a capture: writes each queued request (a 6x4 picture of `shade`), or fails it.
  int CaptureNow(bool drawn, engine::render::Rgba8 shade = {0, 128, 255, 255}) {
    auto requests = engine::services::TakePendingScreenCaptures();
    for (auto& r : requests) {
      const bool ok = drawn && engine::render::Bitmap(6, 4, shade).WritePng(r.file);
      if (r.done) r.done(ok);
    }
    return static_cast<int>(requests.size());
  }

  testsupport::TempDir dir{"alphabet"};
  engine::services::RecordingShareSheet* shares = nullptr;
};
