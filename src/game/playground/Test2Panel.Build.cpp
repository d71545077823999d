// Test2's panel: the deck with the three step controls (music, swap, battle) and their covers, the
// hints, two rows of note buttons for a section of up to 15 notes, and the auto-play, pause and reset
// buttons around the section counter.
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/charts/ContentCases.h"
#include "game/charts/SongReader.h"
#include "game/core/GameConfig.h"
#include "game/ui/UiArt.h"
#include "game/playground/PlaygroundNames.h"
#include "game/playground/PlaygroundRules.h"
#include "game/playground/Test2Controller.h"
#include "game/playground/TestSceneController.h"
#include "game/playground/TestSceneParts.h"
#include "game/ui/ImageAnimator.h"
#include "game/ui/UiBuild.h"

#include <string>

namespace playground {
namespace {

using namespace engine;
using namespace playgroundnames;
using gameui::AddButton;
using gameui::AddImage;
using gameui::AddRect;
using gameui::AddText;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr int kPerRow = 8;
// A button is 116 wide on a step of 130, which leaves 14 units between neighbours. The two heights
// in kRowY are 130 apart too, so the gap is the same down as across.
constexpr float kNoteSize = 116;
constexpr float kNoteStep = 130;
constexpr float kRowY[2] = {395, 265};  // from the bottom of the screen
constexpr float kButtonsY = 105;

}  // namespace

// Builds the node tree and fills the controller's view pointers as it goes. host.voice and
// host.inst are copied here, so they must be set before the call; a later change on the host does
// not reach the controller. The click handlers keep a plain pointer to the controller, which lives
// on the panel above the buttons and so belongs to the same tree.
Test2Controller* BuildTest2Panel(Node* canvas, TestSceneController& host) {
  Node* panel = gameui::AddStretched(canvas, kTest2Panel);
  auto* c = panel->AddComponent<Test2Controller>();
  c->testSceneController = &host;
  c->voice = host.voice;
  c->inst = host.inst;
  // Distance of the music and battle controls from the middle, where the swap control stands. It
  // is read once, so the current song must already be chosen when the panel is built.
  const float side = content::IsRainbowVariant(GameConfig::GetCurrentSong()) ? 220.f : 350.f;

  // Centred at half the deck height less 20, the picture runs from 35 units below the screen's
  // bottom edge to 5 below kDeckHeight, so its lower border is out of sight.
  AddImage(panel, "Deck", {0.5f, 0}, {1064, kDeckHeight + 30}, {0, kDeckHeight / 2 - 20},
           gameui::Picture("UI/Playground/Deck"));

  // Each control has a tile for its action and a cover for unlocking it, with separate handlers.
  // The captions are put under the group, not under the tile or the cover.
  Control bgm =
      AddControl(panel, kTest2BgmControl, kTest2BtnBgm, kTest2BtnUnlockBgm, -side, "UI/Playground/ControlBlue");
  AddImage(&bgm.tile->node(), "BgmIcon", kCentre, {120, 120}, {0, 10}, gameui::Picture("UI/Music"));
  c->bgmOffImg = &AddImage(&bgm.tile->node(), kTest2BgmOffImg, kCentre, {130, 130}, {0, 10},
                           gameui::Picture("UI/Playground/MusicOff"))
                      ->node();
  AddImage(&bgm.cover->node(), "BgmVideo", kCentre, {110, 92}, {0, 8}, gameui::Picture("UI/VideoIcon"));
  c->txtBgmStatus = Caption(bgm.group, kTest2TxtBgmStatus, "BGM OFF");
  c->txtBgmProgress = Caption(bgm.group, kTest2TxtBgmProgress, "0.0%");
  c->btnBgm = bgm.tile;
  c->btnUnlockBgm = bgm.cover;
  bgm.tile->onClick.AddListener([c] { c->OnBgmClick(); });
  bgm.cover->onClick.AddListener([c] { c->OnUnlockBgmClick(); });

  Control swap = AddControl(panel, kTest2SwapControl, kTest2BtnSwapChar, kTest2BtnUnlockSwapChar, 0,
                            "UI/Playground/ControlOrange");
  // The picture is clear for now because the icons come later, with SetResource. The scale of 0.75
  // makes the 150 unit box 112.5 units on screen.
  c->charIcon = AddImage(&swap.tile->node(), kTest2CharIcon, kCentre, {150, 150}, {0, 22}, gameui::ClearPicture());
  c->charIcon->node().localScale = {0.75f, 0.75f, 1};
  c->txtTestChar = AddText(&swap.tile->node(), kTest2TxtTestChar, kCentre, {290, 56}, {0, -66}, "TEST BF", 38);
  c->imgLockBf =
      AddImage(&swap.cover->node(), kTest2ImgLockBf, kCentre, {100, 100}, {0, 8}, gameui::Picture("UI/Lock"));
  c->txtBfStatus = Caption(swap.group, kTest2TxtBfStatus, "SWAP");
  c->txtBfProgress = Caption(swap.group, kTest2TxtBfProgress, "0.0%");
  c->btnUnlockSwapChar = swap.cover;
  swap.tile->onClick.AddListener([c] { c->OnSwapCharClick(); });
  swap.cover->onClick.AddListener([c] { c->OnUnlockBfClick(); });

  Control play =
      AddControl(panel, kTest2PlayControl, kTest2BtnPlay, kTest2BtnUnlockPlay, side, "UI/Playground/ControlGreen");
  AddImage(&play.tile->node(), "PlayIcon", kCentre, {116, 116}, {0, 20}, gameui::Picture("UI/Playground/PlayAsDad"));
  AddText(&play.tile->node(), "PlayLabel", kCentre, {290, 56}, {0, -66}, "PLAY", 44);
  c->imgLockPlay =
      AddImage(&play.cover->node(), kTest2ImgLockPlay, kCentre, {96, 96}, {-62, 8}, gameui::Picture("UI/Lock"));
  // Shares the cover with the lock: the lock spans -110 to -14 and this icon 10 to 114, so
  // widening either by much makes them touch.
  c->bfIconPlayLocker =
      AddImage(&play.cover->node(), kTest2BfIconPlayLocker, kCentre, {104, 104}, {62, 8}, gameui::ClearPicture());
  c->bfIconPlayLocker->preserveAspect = true;
  c->txtBattleStatus = Caption(play.group, kTest2TxtBattleStatus, "BATTLE");
  c->txtBattleProgress = Caption(play.group, kTest2TxtBattleProgress, "0.0%");
  c->btnUnlockPlay = play.cover;
  play.tile->onClick.AddListener([c] { c->OnPlayClick(); });
  play.cover->onClick.AddListener([c] { c->OnUnlockPlayClick(); });
  // No image uses this yet. The controller keeps it next to imgLockBf and imgLockPlay, whose
  // covers start with the lock, while the music's cover has its video picture from the start.
  c->videoIcon = gameui::Picture("UI/VideoIcon");

  c->bfLocker = AddHint(panel, kTest2BfLocker, 0, "UNLOCK THE MUSIC FIRST!");
  // This hint and the next stand on the same spot (300 from the middle, or 170 for a rainbow
  // song), so only one may be shown at a time. They differ in the step that must come first, as a
  // rainbow song has no swap.
  c->playLocker = AddHint(panel, kTest2PlayLocker, side - 50, "UNLOCK TEST BF FIRST!");
  c->playLocker_No_BF = AddHint(panel, kTest2PlayLockerNoBf, side - 50, "UNLOCK THE MUSIC FIRST!");

  // The row of the section's notes, in chart order: two rows of eight hold the longest section.
  Node* rows = AddRect(panel, "Test2Notes", {0.5f, 0}, {1080, 280}, {0, (kRowY[0] + kRowY[1]) / 2});
  // Positions are relative to the container's centre at height 330. Note 0 is at (-455, 65); note
  // 14 is in row 1, column 6, at (325, -65). kRowY has two entries, so a section limit above 16
  // would index past it.
  for (int i = 0; i < SongReader::NOTE_PER_SECTION; ++i) {
    const int row = i / kPerRow, col = i % kPerRow;
    const float x = (static_cast<float>(col) - (kPerRow - 1) / 2.f) * kNoteStep;
    const float y = kRowY[row] - (kRowY[0] + kRowY[1]) / 2;
    // Node names count from 1, while the index handed to NewOnNoteClick counts from 0.
    ui::Button* b =
        AddButton(rows, kTest2NotePrefix + std::to_string(i + 1), kCentre, {kNoteSize, kNoteSize}, {x, y}, nullptr);
    b->tint = false;
    b->node().GetComponent<ui::Image>()->sprite = gameui::ClearPicture();
    auto* view = b->node().AddComponent<gameui::ImageAnimator>();
    // Must stay the button's first child, since the controller takes that child as the effect
    // layer. At 190 units it reaches 37 beyond the button on every side.
    AddAnimatedImage(&b->node(), "Effect", {190, 190}, {0, 0});
    // Bound to the press, not to the completed click, so the note answers as the finger lands. The
    // index is captured by value because the loop variable is gone by then.
    b->onDown.AddListener([c, i](const ui::PointerEvent&) { c->NewOnNoteClick(i); });
    b->node().SetActive(false);
    // The place in listNote has to equal the index captured above, so buttons are added in loop
    // order and none is skipped.
    c->listNote.push_back(view);
  }

  auto* autoPlay = AddButton(panel, kTest2AutoPlay, {0.5f, 0}, {300, 110}, {-340, kButtonsY},
                             gameui::Picture("UI/Playground/AutoPlay"), "AUTO PLAY", 42);
  autoPlay->onClick.AddListener([c] { c->OnAutoPlayClick(); });
  c->btnAutoPlay = autoPlay;
  // Lies exactly over the auto-play button and starts hidden; the two take turns in this place.
  auto* pause = AddButton(panel, kTest2Pause, {0.5f, 0}, {300, 110}, {-340, kButtonsY},
                          gameui::Picture("UI/Playground/Pause"), "PAUSE", 42);
  pause->onClick.AddListener([c] { c->OnPauseClick(); });
  pause->node().SetActive(false);
  c->btnPause = pause;
  auto* reset = AddButton(panel, kTest2Reset, {0.5f, 0}, {300, 110}, {340, kButtonsY},
                          gameui::Picture("UI/Playground/Reset"), "RESET", 42);
  reset->onClick.AddListener([c] { c->OnResetClick(); });
  c->btnReset = reset;
  // The two texts are 340 wide and end 170 from the middle; the buttons beside them begin at 190,
  // which leaves 20 units on each side.
  c->txtSongName = AddText(panel, kTest2TxtSongName, {0.5f, 0}, {340, 50}, {0, kButtonsY + 38}, "", 32);
  c->txtSection =
      AddText(panel, kTest2Section, {0.5f, 0}, {340, 70}, {0, kButtonsY - 18}, "0/0", 56, {1, 0.86f, 0.3f, 1});

  // The finished panel is left switched off, and SetUI fills in the live values when the tab is
  // opened.
  panel->SetActive(false);
  return c;
}

}  // namespace playground
