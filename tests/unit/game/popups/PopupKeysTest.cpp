// The keyboard in popups: Escape closes the top popup only (never the one under it nor the screen
// below in the same frame), arrows move a visible focus mark to the nearest control that way, Enter
// presses it, Left / Right move a focused slider. A controller (SDL's virtual joystick, through the
// SDL backend) does the same in the settings panel and rebinds a lane there.
#include "unit/game/popups/PopupFixture.h"

#include "engine/platform/Backend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/PlayerSettings.h"
#include "game/popups/PopupViews.h"
#include "game/popups/RewardPopupController.h"
#include "game/settings/MenuKeys.h"
#include "game/settings/SettingsPanel.h"
#include "game/ui/KeyFocus.h"
#include "game/ui/UiBuild.h"

#include <SDL.h>

#include <cstdlib>
#include <map>

namespace {

namespace names = popupnames;
using engine::input::EventType;
using engine::input::InputEvent;

class PopupKeysTest : public PopupTest {
 protected:
  // One frame with the key going down, one with it coming up.
  void Press(const std::string& key) {
    for (EventType type : {EventType::KeyDown, EventType::KeyUp}) {
      InputEvent e;
      e.type = type;
      e.key = key;
      e.time = testsupport::FrameHarness::Now();
      frames.Inject(e);
      RunFrame();
    }
  }
  // A press and a release on the centre of the named node, in one frame (a quick click).
  void Click(const std::string& name) {
    const engine::Vec2 at = Find(name)->GetComponent<engine::ui::RectTransform>()->CanvasCenter();
    for (EventType type : {EventType::PointerDown, EventType::PointerUp}) {
      InputEvent e;
      e.type = type;
      e.position = at;
      e.time = testsupport::FrameHarness::Now();
      frames.Inject(e);
    }
    RunFrame();
  }
  engine::Node* Canvas() const { return Find("SceneCanvas"); }
  std::string FocusedName(const PopupKeys& keys) const {
    const auto* f = keys.Focused();
    return f ? f->node().Name() : "";
  }
};

TEST_F(PopupKeysTest, EscapeClosesOnlyTheTopPopupAndNothingBehindIt) {
  // The screen below has Escape for going back.
  auto* back = gameui::AddButton(Canvas(), "SceneBack", {0, 1}, {100, 100}, {60, -60}, nullptr);
  int wentBack = 0;
  back->onClick.AddListener([&] { ++wentBack; });
  Canvas()->AddComponent<MenuKeys>()->back = back;

  // An error over the coin offer (NO shows after a moment) and the no-video notice over that offer.
  // The error is made first, so the popups under it hear the frame's keys after it does.
  int errorClosed = 0;
  popups->ShowLoadError("Disk full", [&] { ++errorClosed; });
  popups->ShowMoreCoinPopup();
  ads->rewardedAvailable = false;
  popups->rewardPopup->btnClaim->Click();
  RunSeconds(RewardPopupController::kDeclineDelaySec + 0.1);
  ASSERT_TRUE(Visible(names::kRewardBtnNo));

  Press("Escape");
  EXPECT_EQ(errorClosed, 1);
  EXPECT_FALSE(Visible(names::kPopupLoadDataError));
  EXPECT_TRUE(Visible(names::kNoVideoPopup)) << "one Escape, one popup";
  Press("Escape");
  EXPECT_FALSE(Visible(names::kNoVideoPopup));
  EXPECT_TRUE(Visible(names::kRewardPopup));
  Press("PadB");  // a controller's B is Escape
  EXPECT_FALSE(Visible(names::kRewardPopup)) << "declined with NO";
  EXPECT_EQ(GameConfig::Coin, 0);
  EXPECT_EQ(wentBack, 0) << "the screen below heard none of them";
  Press("Escape");
  EXPECT_EQ(wentBack, 1) << "with no popup left, Escape is the screen's again";

  // Where OK is the only way out (a prize), Escape takes it.
  bool claimed = false;
  popups->ShowCoinRewardPopup("PRIZE", 5, [&] { claimed = true; });
  RunFrame();
  Press("Escape");
  EXPECT_FALSE(Visible(names::kRewardPopup));
  EXPECT_TRUE(claimed);
  EXPECT_EQ(wentBack, 1);
}

TEST_F(PopupKeysTest, ArrowsMoveAMarkedFocusToTheNearestControlThatWayAndEnterPressesIt) {
  //   [close]                       the way back (top right) is not focused first
  //   [a]        [b]
  //   [c]        [d]
  //   [volume slider]
  engine::Node* root = gameui::AddStretched(Canvas(), "TestPopup");
  root->SetActive(false);
  auto* keys = root->AddComponent<PopupKeys>();
  std::map<std::string, int> clicks;
  auto button = [&](const char* name, engine::Vec2 at) {
    auto* b = gameui::AddButton(root, name, {0.5f, 0.5f}, {200, 120}, at, nullptr);
    b->onClick.AddListener([&clicks, name] { ++clicks[name]; });
    return b;
  };
  keys->back = button("close", {400, 700});
  button("a", {-200, 300});
  button("b", {200, 290});  // a little off the row: still the one to the right
  button("c", {-200, 0});
  button("d", {200, 0});
  engine::Node* track = gameui::AddRect(root, "volume", {0.5f, 0.5f}, {500, 60}, {0, -300});
  track->AddComponent<engine::ui::Image>()->raycastTarget = true;
  auto* slider = track->AddComponent<engine::ui::Slider>();
  slider->SetValue(0.5f, false);
  root->SetActive(true);
  RunFrame();

  EXPECT_EQ(FocusedName(*keys), "a");
  engine::Node* mark = Find("a")->Find("FocusMark");
  ASSERT_NE(mark, nullptr) << "the focused control is marked";
  EXPECT_TRUE(mark->ActiveInHierarchy());

  struct Step {
    const char* key;
    const char* focused;
  };
  const Step steps[] = {
      {"Right", "b"},
      {"Right", "b"},  // nothing further right in the row: it stays
      {"Down", "d"},
      {"PadDpadLeft", "c"},        // the D-pad as the arrows
      {"PadStickDown", "volume"},  // and the stick
      {"Up", "c"},
      {"Up", "a"},
      {"Up", "close"},
  };
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(FocusedName(*keys), s.focused) << "after " << s.key;
  }
  EXPECT_EQ(Find("a")->Find("FocusMark"), nullptr) << "the mark moved with the focus";

  Press("Down");  // from the corner: the nearest below, what lies aside counting double
  EXPECT_EQ(FocusedName(*keys), "b");
  Press("Down");
  Press("Return");
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"d", 1}}));
  Press("Down");
  Press("Right");
  Press("Right");
  EXPECT_FLOAT_EQ(slider->Value(), 0.7f) << "Left / Right move a focused slider";
  EXPECT_EQ(FocusedName(*keys), "volume");
  Press("PadA");
  EXPECT_EQ(clicks.size(), 1u) << "Enter on a slider presses nothing";

  Press("Escape");
  EXPECT_EQ(clicks["close"], 1);
}

TEST_F(PopupKeysTest, TheFocusFollowsAControlClickedWithThePointer) {
  // The settings panel's tabs: a click on GAMEPAD moves the frame there, so Enter and the arrows
  // go on from the tab shown, not from the control framed before.
  SettingsPanel* panel = OpenSettingsPanel(Canvas());
  ASSERT_NE(panel, nullptr);
  auto* keys = panel->node().GetComponent<PopupKeys>();
  RunFrame();
  ASSERT_EQ(FocusedName(*keys), "MasterVolume");
  Click("BindPadTab");
  EXPECT_EQ(FocusedName(*keys), "BindPadTab");
  EXPECT_NE(Find("BindPadTab")->Find("FocusMark"), nullptr);
  EXPECT_EQ(Find("MasterVolume")->Find("FocusMark"), nullptr);
  // Enter presses what was clicked last: the combo marks, clicked hidden, are shown again.
  const bool was = PlayerSettings::Current().showCombo;
  Click("ComboToggle");
  EXPECT_NE(PlayerSettings::Current().showCombo, was);
  EXPECT_EQ(FocusedName(*keys), "ComboToggle");
  Press("Return");
  EXPECT_EQ(PlayerSettings::Current().showCombo, was);

  // A click outside the panel's controls (on its dim veil) leaves the frame where it is.
  Click("SettingsTitle");
  EXPECT_EQ(FocusedName(*keys), "ComboToggle");
  PlayerSettings::Current().ResetToDefaults();
}

TEST_F(PopupKeysTest, AVirtualControllerMovesThroughTheSettingsAndRebindsALane) {
  // The controller's events come through the SDL backend (events only, no window) into the frames.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto sdl = engine::platform::CreateSdlBackend();
  engine::platform::BackendConfig config;
  config.wantGl = false;
  ASSERT_TRUE(sdl->Init(config));
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  auto frame = [&] {
    std::vector<InputEvent> events;
    sdl->PumpEvents(events);
    for (InputEvent& e : events) {
      e.time = testsupport::FrameHarness::Now();
      frames.Inject(e);
    }
    RunFrame();
  };
  auto button = [&](SDL_GameControllerButton b) {
    for (int down : {1, 0}) {
      SDL_JoystickSetVirtualButton(pad, b, static_cast<Uint8>(down));
      frame();
    }
  };
  frame();  // the controller arrives

  SettingsPanel* panel = OpenSettingsPanel(Canvas());
  ASSERT_NE(panel, nullptr);
  auto* keys = panel->node().GetComponent<PopupKeys>();
  frame();
  ASSERT_EQ(FocusedName(*keys), "MasterVolume");
  // The stick down past its dead zone and back: one step, to the music.
  for (float y : {0.9f, 0.f}) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
    frame();
  }
  EXPECT_EQ(FocusedName(*keys), "MusicVolume");
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_FLOAT_EQ(PlayerSettings::Current().musicVolume, 0.9f) << "the D-pad moves the slider";

  // The GAMEPAD tab, the down lane's first box, then the left shoulder; Start is refused.
  Find("BindPadTab")->GetComponent<engine::ui::Button>()->Click();
  Find("KeyLane1_0")->GetComponent<engine::ui::Button>()->Click();
  button(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(TextOf("SettingsMessage"), "Start pauses and cannot be bound");
  Find("KeyLane1_0")->GetComponent<engine::ui::Button>()->Click();
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(PlayerSettings::Current().padButtons[1][0], "LeftShoulder");
  EXPECT_EQ(TextOf("KeyLane1_0Text"), "LB");
  EXPECT_TRUE(Visible("SettingsPanel")) << "B and the shoulder were the binding's, not the panel's";
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Visible("SettingsPanel")) << "B closes it";

  PlayerSettings::Current().ResetToDefaults();
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  sdl->Shutdown();
}

}  // namespace
