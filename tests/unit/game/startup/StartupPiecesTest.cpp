// The small pieces of start-up: where the switch document is, the dot game's splash, the app-tracking
// line, the icons and the screen height of the current window.
#include "game/core/GameUtils.h"
#include "game/core/SpriteLibraryFile.h"
#include "game/framework/Settings.h"
#include "game/startup/ATT.h"
#include "game/startup/Splash.h"
#include "game/startup/StartupConfig.h"
#include "support/TempDir.h"

#include "unit/game/core/TempPrefs.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Scene;

// Gives the shared helper a fixed folder name and adds a Write that creates missing parent folders
// first.
class TempDir : public testsupport::TempDir {
 public:
  TempDir() : testsupport::TempDir("startup-pieces") {}
  void Write(const fs::path& rel, const std::string& text) const {
    fs::create_directories((Path() / rel).parent_path());
    std::ofstream(Path() / rel, std::ios::binary) << text;
  }
};

TEST(StartupConfig, SwitchAddressFromTheSettingTheContentRootsOrTheCommandLine) {
  TempDir dir;
  // The space in the folder name is deliberate: it has to appear as %20 in the address.
  dir.Write("b c/pack/mod-switch.txt", "Mod_Sonic: true");
  const std::string missing = (dir.Path() / "nothing").string(), spaced = (dir.Path() / "b c").string();
  const std::string spacedUrl = FileUrl(spaced + "/pack/mod-switch.txt");
  // The expected address comes from FileUrl itself, so its encoding is checked here before the
  // table relies on it.
  EXPECT_NE(spacedUrl.find("b%20c/pack/mod-switch.txt"), std::string::npos) << spacedUrl;
  struct Case {
    const char* settings;
    std::string override;
    std::vector<std::string> roots;
    std::string url;
  };
  // The command line wins over the setting, and the setting over the roots. A root on disk is
  // skipped when the document is missing there, but an http root is taken without looking: it is
  // chosen although the next root does hold the document.
  const Case cases[] = {
      {"{}", "", {missing, spaced}, spacedUrl},  // the first root that holds the document
      {"{}", "", {"http://127.0.0.1:9/content", spaced}, "http://127.0.0.1:9/content/pack/mod-switch.txt"},
      {"{}", "", {missing}, FileUrl(missing + "/pack/mod-switch.txt")},  // none holds it: the first, to fail
      {R"({"switchUrl": "https://example.invalid/doc.txt"})", "", {spaced}, "https://example.invalid/doc.txt"},
      {R"({"switchUrl": "pack/mod-switch.txt"})", "http://127.0.0.1:8/x", {spaced}, "http://127.0.0.1:8/x"},
      {"{}", spaced + "/pack/mod-switch.txt", {}, spacedUrl},  // a path on the command line
  };
  for (const Case& c : cases) {
    auto config = StartupConfig::Resolve(Vask::Settings::Parse(c.settings, "startup.json"), c.override, c.roots);
    EXPECT_EQ(config.switchUrl, c.url) << c.settings << " " << c.override;
    EXPECT_EQ(config.switchTimeoutSec, 10);
  }
  // A fraction of a second is accepted as it is, while the negative value below falls back to the
  // default of 10.
  EXPECT_EQ(StartupConfig::Resolve(Vask::Settings::Parse(R"({"switchTimeoutSec": 0.5})", "s"), "", {}).switchTimeoutSec,
            0.5);
  EXPECT_EQ(StartupConfig::Resolve(Vask::Settings::Parse(R"({"switchTimeoutSec": -1})", "s"), "", {}).switchTimeoutSec,
            10);
}

TEST(Splash, FirstRunDefaultsThenTheMenuActivatesAtNineTenths) {
  // The preferences come before the scene, because the splash writes its first-run defaults into
  // them while loading.
  TempPrefs prefs;
  testsupport::FrameHarness h;
  float fillSeen = 0;
  bool menuSeenBeforeFull = false;
  // The splash changes to this scene by name, so it must be registered before the splash runs.
  engine::SceneManager::Instance().Register("Menu", [](Scene& s) { s.CreateRoot("MenuRoot"); });
  engine::ui::Image* bar = nullptr;
  h.Load("DotSplash", [&bar](Scene& s) {
    engine::Node* n = s.CreateRoot("Splash");
    bar = n->AddComponent<engine::ui::Image>();
    n->AddComponent<Splash>()->m_LoadingImage = bar;
  });
  EXPECT_EQ(engine::store::Prefs().GetInt("FirstTime"), 1);
  EXPECT_EQ(engine::store::Prefs().GetInt("Sound"), 1);
  EXPECT_EQ(engine::store::Prefs().GetInt("Vibration"), 1);
  // The bar is read before each frame and the loop ends once Menu is active, because the image
  // belongs to the splash scene and goes away with it. The limit of 20 frames turns a splash that
  // never finishes into a failed check instead of a hang.
  for (int i = 0; i < 20 && engine::SceneManager::Instance().ActiveSceneName() != "Menu"; ++i) {
    fillSeen = std::max(fillSeen, bar->fill.amount);
    h.Frame();
  }
  EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "Menu");
  // The highest fill seen is 0.9: the menu takes over at that point, so the bar is not seen full.
  EXPECT_FLOAT_EQ(fillSeen, 0.9f);
  (void)menuSeenBeforeFull;

  // A later run keeps what the player chose.
  engine::store::Prefs().SetInt("FirstTime", 3);
  // Sound differs from its default of 1, so a splash that wrote the defaults again would be
  // noticed. The FirstTime value of 3 marks this as a later run.
  engine::store::Prefs().SetInt("Sound", 0);
  // No loading image is set here and no frame is run: the choice about the defaults is made while
  // the scene loads.
  h.Load("DotSplash2", [](Scene& s) { s.CreateRoot("Splash")->AddComponent<Splash>(); });
  EXPECT_EQ(engine::store::Prefs().GetInt("Sound"), 0);
  // The values are asked from a second store as well, so they must have left the memory of the
  // first.
  auto reopened = prefs.Reopen();
  EXPECT_EQ(reopened->GetInt("FirstTime"), 3);
  EXPECT_EQ(reopened->GetInt("Vibration"), 1);
}

TEST(ATT, OneInformationLine) {
  testsupport::FrameHarness h;
  // Capturing starts before the load, so a line written while the component is being created is
  // counted too.
  h.CaptureLog();
  h.Load("AttScene", [](Scene& s) { s.CreateRoot("ATT")->AddComponent<ATT>(); });
  h.Frame();
  EXPECT_EQ(h.Count("ATT: app-tracking permission status not checked: the platform is not iOS"), 1);
}

TEST(LoadIcon, TheCharactersIconOrTheBfIconOrNone) {
  TempDir dir;
  // Two 1x1 PNGs: one red (BF), one blue (Pico).
  const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0,    0,    0,    0x0d, 0x49, 0x48,
                               0x44, 0x52, 0,    0,    0,    1,    0,    0,    0,    1,    8,    6,    0,    0,
                               0,    0x1f, 0x15, 0xc4, 0x89, 0,    0,    0,    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                               0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0,    0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
                               0x3d, 0x1d, 0,    0,    0,    0,    0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The bytes contain zeros, so the length is passed explicitly; a string built from the pointer
  // alone would end at the first zero.
  const std::string bytes(reinterpret_cast<const char*>(png), sizeof png);
  dir.Write("builtin/icon/BF.png", bytes);
  dir.Write("builtin/icon/Pico.png", bytes);
  // Besides the two real icons, Gone names a picture that does not exist and Out a path that
  // climbs out of the resource folder.
  dir.Write("builtin/icon.lib.json",
            R"({"categories": {"Icon": {"BF": "icon/BF", "Pico": "icon/Pico", "Gone": "icon/Gone", "Out": "../x"}}})");
  auto& resources = engine::assets::Resources::Instance();
  resources.SetRoot(dir.Path() / "builtin");
  // An empty loader selects the built-in library. It is read at the first LoadIcon, so the files
  // and the root must be ready by then.
  GameUtils::SetIconLibraryLoader({});  // the built-in "icon" library, read on first use
  auto pico = GameUtils::LoadIcon("Pico", true);
  ASSERT_NE(pico, nullptr);
  auto bf = GameUtils::LoadIcon("BF", false);
  ASSERT_NE(bf, nullptr);
  // The pointers are compared and not the pixels: two paths give two sprites even though both
  // files hold the same bytes.
  EXPECT_NE(pico, bf);
  // The second argument allows the fall-back to the BF icon; with false, an unknown name gives
  // null.
  EXPECT_EQ(GameUtils::LoadIcon("Nobody", true), bf);
  EXPECT_EQ(GameUtils::LoadIcon("Nobody", false), nullptr);
  EXPECT_EQ(GameUtils::LoadIcon("Gone", true), bf) << "an unreadable picture counts as no icon";
  EXPECT_EQ(GameUtils::LoadIcon("Out", false), nullptr) << "a path out of the resources is not a picture";
  // BF, Pico and Gone make three. Gone counts because its path is acceptable and it fails only
  // when the picture is read.
  EXPECT_EQ(GameUtils::libraryAsset->Size(), 3u) << "the climbing path is not part of the library";
  // The file is emptied after the first use, so finding Pico again shows that it is not read a
  // second time.
  dir.Write("builtin/icon.lib.json", "{}");
  EXPECT_EQ(GameUtils::LoadIcon("Pico", false), pico) << "the library is loaded once and kept";

  int loads = 0;
  // Setting a loader also drops the library kept so far, otherwise BF would still be found below.
  GameUtils::SetIconLibraryLoader([&] {
    ++loads;
    return SpriteLibraryFile::Open("no/such/icon");
  });
  EXPECT_EQ(GameUtils::LoadIcon("BF", true), nullptr);
  EXPECT_EQ(GameUtils::LoadIcon("BF", true), nullptr);
  EXPECT_EQ(loads, 1) << "a missing library is looked for once";
  // The loader refers to the local counter and must not outlive this test.
  GameUtils::SetIconLibraryLoader({});
  resources.SetRoot({});
}

// The formula itself is GameUtilsTest's table: here only that the window's forms read the window.
TEST(GameUtilsScreen, CurrentWindowFormsReadTheWindow) {
  // One portrait and one landscape size, so that a form which swapped or ignored a side would
  // differ from the one given both numbers.
  for (auto [w, h] : {std::pair{1080, 2400}, {1920, 1080}}) {
    engine::ui::Canvas::SetScreenSize(w, h);
    EXPECT_FLOAT_EQ(GameUtils::GetScreeHeight(), GameUtils::GetScreeHeight(w, h)) << w << "x" << h;
    EXPECT_FLOAT_EQ(GameUtils::ConvertHeightWithCurrentScreen(960),
                    GameUtils::ConvertHeightWithCurrentScreen(960.f, w, h));
    EXPECT_FLOAT_EQ(GameUtils::GetSpeedOnMilisecond(), GameUtils::GetSpeedOnMilisecond(w, h));
  }
  // The screen size is static, so it is set to 1080 x 1920 again for the tests that follow.
  engine::ui::Canvas::SetScreenSize(1080, 1920);
}

}  // namespace
