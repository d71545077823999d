// The dress-up game: first-run looks, choices kept per letter and across a restart, the arrows'
// wrap, tabs and modes with their advertisements, and the share flow.
#include "unit/game/alphabet/AlphabetFixture.h"

#include "game/minigames/alphabet/AlphabetData.h"
#include "game/minigames/alphabet/CommonButton.h"
#include "game/minigames/alphabet/EquipItem.h"
#include "game/minigames/alphabet/GameAlphabetEvents.h"
#include "game/minigames/share/ScreenshotManager.h"

#include <algorithm>

namespace {

namespace names = alphabetnames;
using Mode = GameHelper::MODE;

// ActiveSelf asks for the node's own switch only, so a cell on the hidden panel of the other tab
// is still found, which the first test relies on. A missing or switched-off cell gives nullptr,
// and callers use the result unchecked.
EquipItem* Cell(const std::string& category, const std::string& item) {
  engine::Node* n = engine::SceneManager::Instance().Find(names::Item(category, item));
  return n && n->ActiveSelf() ? n->GetComponent<EquipItem>() : nullptr;
}

// Compares whole strings, so e must include the "design " in front of the event's name.
int Count(const std::vector<std::string>& events, const std::string& e) {
  return static_cast<int>(std::count(events.begin(), events.end(), e));
}

// Registered as an object and a method, so the same pair can be handed to RemoveListener. That
// must happen before the counter leaves its scope, since the static event outlives it.
struct SelectCounter {
  int events = 0;
  void On(const ItemData&) { ++events; }
};

TEST_F(AlphabetTest, FirstStartDressesEveryLetterAndChoicesStayPerLetterAcrossARestart) {
  GameManagerAlphabetGame* game = OpenGame();
  ASSERT_TRUE(game);
  auto& store = engine::store::Prefs();
  EXPECT_EQ(store.GetInt("set_default_data"), 1);
  EXPECT_EQ(store.GetInt("Unlock_A"), 1);
  EXPECT_FALSE(store.HasKey("Unlock_B")) << "only the first letter is marked";
  for (const char* letter : {"A", "M", "Z"}) {
    // A choice has two keys: A_eye holds the chosen item's name, while A_mouth_1 is a mark of 1
    // for the item itself.
    EXPECT_EQ(store.GetString(std::string(letter) + "_eye"), "1");
    EXPECT_EQ(store.GetString(std::string(letter) + "_mouth"), "1");
    EXPECT_EQ(store.GetInt(std::string(letter) + "_mouth_1"), 1);
  }
  EXPECT_FALSE(store.HasKey("A_hat")) << "a third category is ignored";
  EXPECT_EQ(Look(), "A Eyes/1 Mouth/1");
  // Two categories of three items; the hat's single item would make it 7.
  EXPECT_EQ(game->listEquipItem.size(), 6u);
  EXPECT_TRUE(Cell("eye", "1")->data.isSelect);

  // Mouth 3 on B; to C and back.
  game->OnNext();
  game->OnChooseTab(1);
  // Cells let go by a rebuild are destroyed in the next frame, and Cell searches by name, so a
  // frame runs before the lookup.
  Frame();
  Cell("mouth", "3")->OnClickItem();
  EXPECT_EQ(Look(), "B Eyes/1 Mouth/3");
  EXPECT_EQ(store.GetString("B_mouth"), "3");
  EXPECT_FALSE(Cell("mouth", "1")->data.isSelect) << "the other cells of the category let go";
  EXPECT_TRUE(Cell("eye", "1")->data.isSelect) << "the eye cells ignore a mouth choice";
  game->OnNext();
  Frame();
  EXPECT_EQ(Look(), "C Eyes/1 Mouth/1");
  game->OnPrevious();
  Frame();
  EXPECT_EQ(Look(), "B Eyes/1 Mouth/3");
  EXPECT_TRUE(Cell("mouth", "3")->data.isSelect);

  // The selected cell again: no event, nothing stored.
  SelectCounter counter;
  GameAlphabetEvents::OnSelectItem.AddListener(&counter, &SelectCounter::On);
  // Empties the list of pending changes first, so that the count below shows only what the
  // repeated tap writes.
  ASSERT_TRUE(store.Commit());
  Cell("mouth", "3")->OnClickItem();
  EXPECT_EQ(counter.events, 0);
  EXPECT_EQ(store.PendingChanges(), 0u);
  GameAlphabetEvents::OnSelectItem.RemoveListener(&counter, &SelectCounter::On);

  // A restart: the file as the next run reads it, the defaults not written again.
  store.SetString("A_eye", "2");
  auto reopened = prefs.Reopen();
  EXPECT_EQ(reopened->GetString("B_mouth"), "3");
  // Leaving the scene and opening it again gives a new game that has only the store to go by.
  engine::SceneManager::Instance().LoadScene("PopupTest");
  Frame();
  game = OpenGame();
  // Eye 2 was stored by hand over the default 1, so writing the defaults a second time would show
  // here as Eyes/1.
  EXPECT_EQ(Look(), "A Eyes/2 Mouth/1");
  game->OnNext();
  EXPECT_EQ(Look(), "B Eyes/1 Mouth/3");
}

TEST_F(AlphabetTest, ArrowsWrapTabsAndTheViewButtonAskForAdvertisementsOnlyWhenTheyChangeSomething) {
  GameManagerAlphabetGame* game = OpenGame();
  game->OnPrevious();
  // The 26 letters count from 0, so one step back from A is 25, and one step on from there is 0
  // again.
  EXPECT_EQ(game->curSelectPos, 25);
  EXPECT_EQ(Look().substr(0, 1), "Z");
  game->OnNext();
  EXPECT_EQ(game->curSelectPos, 0);

  game->OnChooseTab(0);
  EXPECT_EQ(Count(analytics.Events(), "design show_inter_click_alphabet_game_tab_eye"), 0) << "already the current tab";
  game->OnChooseTab(1);
  EXPECT_EQ(Count(analytics.Events(), "design show_inter_click_alphabet_game_tab_mouth"), 1);
  EXPECT_TRUE(Visible(names::kTeethPanel));
  EXPECT_FALSE(Visible(names::kEyePanel));
  EXPECT_EQ(game->tabTeeth->sprite, engine::assets::Resources::Instance().LoadSprite("Sprite/Frame_tab_select"));

  // Modes: what each shows, and the view button's advertisement only on the way in.
  struct Shown {
    // What is to be seen in one mode, and the letter's scale. The arrows are judged by the next
    // button alone.
    bool top, home, controls, arrows;
    float scale;
  };
  auto check = [&](Shown s, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Visible(names::kTopPanel), s.top);
    EXPECT_EQ(Visible(names::kBtnHome), s.home);
    EXPECT_EQ(Visible(names::kControlPanel), s.controls);
    EXPECT_EQ(Visible(names::kBtnNext), s.arrows);
    EXPECT_EQ(game->alphabetAnim->node().localScale.x, s.scale);
  };
  // Normal mode puts gameView at rootView's place, while preview puts it at the origin. The place
  // is noted before the first switch, to compare with after the way back.
  const engine::Vec3 normalPlace = game->rootView->localPosition;
  game->SwitchMode();
  EXPECT_EQ(game->curMode, Mode::Preview);
  check({true, false, false, false, 1.3f}, "preview");
  EXPECT_EQ(game->gameView->localPosition, (engine::Vec3{0, 0, 0}));
  game->SwitchMode();
  EXPECT_EQ(game->curMode, Mode::Normal);
  check({true, true, true, true, 1.f}, "normal");
  EXPECT_EQ(game->gameView->localPosition, normalPlace);
  // Two switches have been made, in and out, so a count of 2 would mean the way back asked too.
  EXPECT_EQ(Count(analytics.Events(), "design show_inter_click_view_button"), 1) << "none on the way back";
  game->SetMode(Mode::Capture);
  check({false, false, false, false, 1.3f}, "capture");
}

TEST_F(AlphabetTest, ShareTakesTheLetterAloneAndReturnsToNormalWhetherOrNotThePictureCameBack) {
  GameManagerAlphabetGame* game = OpenGame();
  // The fixture points persistentDataPath at this "data" folder.
  const auto file = dir.Path() / "data" / "Screenshot.png";

  // A capture that cannot be read back: no share, back to normal, the reason logged.
  testsupport::LogCapture log;
  game->OnScreenshotAndShare();
  EXPECT_EQ(game->curMode, Mode::Capture);
  // Run steps by 1/60 s: 6 frames here and 9 below make 0.25 s, so the first look falls before the
  // 0.2 s delay ends and the second after it.
  Run(0.1);
  EXPECT_EQ(CaptureNow(false), 0) << "the picture is taken 0.2 s after the controls went";
  Run(0.15);
  EXPECT_FALSE(Visible(names::kTopPanel));
  EXPECT_EQ(CaptureNow(false), 1);
  // The failure reached the game through the request's done callback; this leaves it time to put
  // the controls back by itself.
  Run(1.2);
  EXPECT_EQ(game->curMode, Mode::Normal);
  EXPECT_TRUE(Visible(names::kControlPanel));
  EXPECT_TRUE(shares->requests.empty());
  EXPECT_EQ(log.Count("Error loading screenshot "), 1u);

  // Two shares: each goes to the sheet, the file holds the newest picture only.
  for (engine::render::Rgba8 shade : {engine::render::Rgba8{255, 0, 0, 255}, engine::render::Rgba8{0, 255, 0, 255}}) {
    game->OnScreenshotAndShare();
    Run(0.25);
    // Red is written first and green second under the same name, so the pixel read at the end
    // tells which picture the file holds.
    ASSERT_EQ(CaptureNow(true, shade), 1);
    Run(1.4);
    EXPECT_FALSE(Visible(names::kLoading)) << "the spinner went with the read-back";
    EXPECT_EQ(game->curMode, Mode::Normal) << "the headless sheet keeps the focus: the controls come back";
  }
  // Just the two good captures count; the failed one added no request.
  ASSERT_EQ(shares->requests.size(), 2u);
  EXPECT_EQ(shares->requests[1], file);
  auto picture = engine::render::Bitmap::Load(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->At(0, 0), (engine::render::Rgba8{0, 255, 0, 255}));
}

TEST_F(AlphabetTest, AConfigurationThatCannotBeUsedIsLoggedAndStartsNothing) {
  struct Case {
    const char* text;  // nullptr: no file
    const char* reason;
  };
  // In turn: no file, letters given as a string instead of a list, no mouth category, and an item
  // that is the number 1 instead of a string.
  const Case cases[] = {
      {nullptr, "it is missing"},
      {R"({"letters": "ABC", "categories": []})", "\"letters\" must be a list"},
      {R"({"letters": ["A"], "categories": [{"id": "eye"}]})", "the eye and the mouth category"},
      {R"({"letters": ["A"], "categories": [{"id": "eye", "items": [1]}, {"id": "mouth"}]})", "are not names"},
  };
  const auto file = dir.Path() / "builtin" / "Data" / "Config.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // The fixture wrote a usable file, so it has to go before the nullptr case can stand for a
    // missing one.
    std::filesystem::remove(file);
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the game reads it.
    if (c.text) std::ofstream(file) << c.text;
    engine::assets::Resources::Instance().SetRoot(dir.Path() / "builtin");  // forget the cached text
    testsupport::LogCapture log;
    GameManagerAlphabetGame* game = OpenGame();
    EXPECT_EQ(log.Count(c.reason), 1u);
    EXPECT_EQ(game->curSelectPos, -1) << "the game does not start";
    EXPECT_FALSE(engine::store::Prefs().HasKey("set_default_data"));
    // Leaves the game's scene, so that the next case opens a new game with the next text.
    engine::SceneManager::Instance().LoadScene("PopupTest");
    Frame();
  }
}

TEST_F(AlphabetTest, DeveloperCapturesCountUpAndNameTheScreenSize) {
  engine::Node* n = engine::SceneManager::Instance().Find("SceneCanvas");
  auto* shot = n->AddComponent<takeScreenShot>();
  engine::services::Device().screenWidth = 540;
  engine::services::Device().screenHeight = 960;
  // Taking the requests empties the queue, so each call returns only the captures since the last
  // one. None is written or reported as done, so the number goes up without waiting for a picture.
  auto names = [&] {
    Frame();
    std::vector<std::string> out;
    for (auto& r : engine::services::TakePendingScreenCaptures()) out.push_back(r.file.filename().string());
    return out;
  };
  // Accepts this one size and refuses others, so the name carries 640X1136 and not the device's
  // 540X960.
  engine::services::SetScreenResolutionHandler([](int w, int h) { return w == 640 && h == 1136; });
  shot->Capture();
  EXPECT_EQ(names(), std::vector<std::string>{"ScreenShot-640X1136-0.png"});
  engine::services::SetScreenResolutionHandler(nullptr);  // a screen that keeps its size
  shot->Capture();
  EXPECT_EQ(names(), std::vector<std::string>{"ScreenShot-540X960-1.png"});
  // The captures used 0 and 1, so the stored number is the next one to use.
  EXPECT_EQ(engine::store::Prefs().GetInt("number"), 2);
}

TEST_F(AlphabetTest, EveryTapOfAPressButtonClicksWhileOnePunchPlaysAtATime) {
  GameManagerAlphabetGame* game = OpenGame();
  engine::Node* next = Find(names::kBtnNext);
  auto* button = next->GetComponent<engine::ui::Button>();
  button->Click();
  Run(0.05);
  // Read 0.05 s into the punch, to show that the scale did move; otherwise finding it at 1 in the
  // end would prove nothing. The second tap comes while that punch still plays.
  const float punched = next->localScale.x;
  button->Click();
  EXPECT_EQ(game->curSelectPos, 2) << "both taps count";
  EXPECT_NE(punched, 1.f);
  Run(0.25);
  EXPECT_EQ(next->localScale, (engine::Vec3{1, 1, 1})) << "one punch, back to rest when it ends";
  EXPECT_FALSE(next->GetComponent<CommonButton>()->IsPunching());
}

}  // namespace
