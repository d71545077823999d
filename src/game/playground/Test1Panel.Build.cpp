// Test1's panel: the deck with the three step controls (music, swap, battle) and their covers, the
// hints, the four arrows and the note-choice panel with its item template.
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/ResourceBattleArt.h"
#include "game/charts/ContentCases.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/playground/NoteTestController.h"
#include "game/ui/UiArt.h"
#include "game/playground/PlaygroundNames.h"
#include "game/playground/PlaygroundRules.h"
#include "game/playground/Test1Controller.h"
#include "game/playground/Test1TestPanel.h"
#include "game/playground/Test1UnlockNotePanel.h"
#include "game/playground/TestSceneController.h"
#include "game/playground/TestSceneParts.h"
#include "game/ui/ImageAnimator.h"
#include "game/ui/UiBuild.h"

namespace playground {
namespace {

using namespace engine;
using namespace playgroundnames;
using gameui::AddButton;
using gameui::AddImage;
using gameui::AddRect;
using gameui::AddText;

constexpr Vec2 kCentre{0.5f, 0.5f};
// Tile and cover share this size, so a cover hides its tile completely and takes the taps meant
// for it.
constexpr Vec2 kTile{300, 190};
constexpr float kControlsY = kDeckControlsY;
constexpr float kArrowsY = 300;
constexpr Color kGold{1, 0.86f, 0.3f, 1};

// The note item the panel copies: the tile (choose), its look while chosen, its number and arrow,
// and the lock cover with the price (buy).
std::shared_ptr<Node> MakeNoteItemTemplate() {
  // The root gets no parent here: the caller hands it to the note panel, whose noteItemTemplate
  // keeps it alive for copying.
  auto root = Node::Create("NoteItem");
  root->AddComponent<ui::RectTransform>()->SetAnchored({0, 0.5f}, kCentre, {150, 190}, {0, 0});
  auto* item = root->AddComponent<NoteTestController>();
  auto* bg = root->AddComponent<ui::Image>();
  bg->sprite = gameui::Picture("UI/Playground/NoteTile");
  item->bg = bg;
  item->btnSelect = root->AddComponent<ui::Button>();
  item->btnSelect->targetGraphic = bg;
  Node* r = root.get();
  item->normal =
      &AddImage(r, "Normal", kCentre, {150, 190}, {0, 0}, gameui::Picture("UI/Playground/NoteTileFrame"))->node();
  item->select = &AddImage(r, "Select", kCentre, {150, 190}, {0, 0}, gameui::Picture("UI/Playground/NoteRing"))->node();
  item->txtId = AddText(r, "TxtId", kCentre, {140, 50}, {0, 66}, "1", 36, {0.12f, 0.08f, 0.22f, 1});
  item->txtId->outlineWidth = 0;
  item->noteAnim = AddAnimatedImage(r, "NoteAnim", {116, 116}, {0, -12});
  // Added after the other parts and as large as the tile, so while the note is locked a tap
  // reaches the buying button and not btnSelect on the root.
  auto* lock = AddButton(r, "NoteLock", kCentre, {150, 190}, {0, 0}, gameui::Picture("UI/Playground/NoteCover"));
  lock->tint = false;
  item->btnUnlock = lock;
  item->lockPanel = &lock->node();
  AddImage(item->lockPanel, "LockIcon", kCentre, {70, 70}, {0, 22}, gameui::Picture("UI/Lock"));
  item->bottom =
      AddImage(item->lockPanel, "Bottom", kCentre, {124, 52}, {0, -58}, gameui::Picture("UI/Playground/NotePrice"));
  AddImage(&item->bottom->node(), "Coin", kCentre, {40, 40}, {-28, 0}, gameui::Picture("UI/Coin"));
  item->txtUnlock = AddText(&item->bottom->node(), "TxtUnlock", kCentre, {60, 46}, {18, 0}, "1", 36);
  return root;
}

// Links the panel and the controller both ways: the panel reads the controller's notes, and the
// controller asks the panel to refresh after a swap or a change of direction. The sheet is left
// hidden at the end until its button opens it.
void BuildNoteChoicePanel(Node* panel, Test1Controller& c, int skin) {
  auto* sheet = AddImage(panel, kNoteChoicePanel, {0.5f, 0}, {1040, 340}, {0, kControlsY + 5},
                         gameui::Picture("UI/Playground/NoteSheet"));
  sheet->raycastTarget = true;  // taps on the sheet stay on it
  Node* s = &sheet->node();
  auto* notes = s->AddComponent<Test1UnlockNotePanel>();
  notes->test1Controller = &c;
  c.test1UnlockNotePanel = notes;

  Node* tabs = AddRect(s, "NoteTabs", kCentre, {640, 96}, {-170, 112});
  auto* group = tabs->AddComponent<ui::ToggleGroup>();
  auto set = battle::ResourceBattleArt().NoteSkin(skin);
  for (int d = 0; d < 4; ++d) {
    // The four tabs sit at x = -225, -75, 75 and 225. At 140 wide they leave gaps of 10 and stay
    // inside the 640 wide row.
    auto* bg = AddImage(tabs, kNoteTab[d], kCentre, {140, 90}, {-225.f + 150.f * d, 0},
                        gameui::Picture("UI/Playground/NoteTab"));
    bg->raycastTarget = true;
    auto* toggle = bg->node().AddComponent<ui::Toggle>();
    toggle->targetGraphic = bg;
    toggle->group = group;
    auto* on = AddImage(&bg->node(), "On", kCentre, {140, 90}, {0, 0}, gameui::Picture("UI/Playground/NoteTabOn"));
    toggle->checkmark = on;
    gameui::ImageAnimator* arrow = AddAnimatedImage(&bg->node(), "Arrow", {76, 76}, {0, 0});
    arrow->SetAnimation(set);
    arrow->Play(battle::ReceptorState(skin, d));
    // The starting tab is set without notice and before the listener is added. Otherwise building
    // the panel would count as a choice and ask for an advertisement.
    toggle->SetIsOn(d == Test1Controller::selectingDirect, false);
    // The captured reference is to the controller component, not to a local, so it stays good
    // after this function returns. The toggle lives under the same panel as that controller.
    toggle->onValueChanged.AddListener([&c](bool v) { c.OnSwapSelectNoteUnlock(v); });
    // The slot must equal the direction, because the controller turns the index of the toggle that
    // is on into selectingDirect.
    c.listNoteUnlockToggle[static_cast<size_t>(d)] = toggle;
  }
  AddText(s, "NoteChoiceTitle", kCentre, {270, 70}, {284, 112}, "PICK A NOTE", 32, kGold);
  auto* close = AddButton(s, kBtnCloseNotes, kCentre, {84, 84}, {464, 112}, gameui::Picture("UI/ButtonClose"));
  close->onClick.AddListener([s] { s->SetActive(false); });

  auto* view = AddImage(s, kNoteList, kCentre, {1000, 206}, {0, -52}, nullptr, Color{0, 0, 0, 0.22f});
  // Makes the gaps between items take touches too, so a drag can start anywhere in the list.
  view->raycastTarget = true;
  view->node().AddComponent<ui::RectMask>();
  auto* scroll = view->node().AddComponent<ui::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  Node* content = AddRect(&view->node(), kNoteListContent, {0, 0.5f}, {0, 200}, {0, 0});
  // With the pivot at the left edge, content that gets wider grows to the right and its first item
  // stays at the 16 unit margin set below.
  content->GetComponent<ui::RectTransform>()->pivot = {0, 0.5f};
  content->localPosition = {16, 0, 0};
  scroll->content = content;
  notes->content = content;
  notes->noteItemTemplate = MakeNoteItemTemplate();
  s->SetActive(false);
}

}  // namespace

// The deck's building blocks, shared with Test2's panel (TestSceneParts.h).
// A control group: its tile button, its cover, and the caption row beneath.
Control AddControl(Node* panel, const char* group, const char* tile, const char* cover, float x, const char* picture) {
  Control c;
  c.group = AddRect(panel, group, {0.5f, 0}, {320, 270}, {x, kDeckControlsY});
  c.tile = AddButton(c.group, tile, kCentre, kTile, {0, 25}, gameui::Picture(picture));
  // The cover lies exactly over the tile and has its own click handler. Hiding it is all the
  // controller does to make the tile usable.
  c.cover = AddButton(c.group, cover, kCentre, kTile, {0, 25}, gameui::Picture("UI/Playground/ControlCover"));
  c.cover->tint = false;
  return c;
}

// A control's status and progress captions are both placed at this one spot, so the controller
// must keep exactly one of them visible.
ui::Text* Caption(Node* group, const char* name, std::string text) {
  return AddText(group, name, kCentre, {320, 64}, {0, -105}, std::move(text), 44);
}

Node* AddHint(Node* panel, const char* name, float x, const char* text) {
  auto* bubble =
      AddImage(panel, name, {0.5f, 0}, {440, 150}, {x, kDeckControlsY + 215}, gameui::Picture("UI/Playground/Bubble"));
  auto* t = AddText(&bubble->node(), std::string(name) + "Text", kCentre, {400, 100}, {0, 16}, text, 38,
                    {0.12f, 0.08f, 0.22f, 1});
  t->outlineWidth = 0;
  // Starts hidden, since ShowHint switches the bubble on itself and hides it again when its
  // sequence ends.
  bubble->node().SetActive(false);
  return &bubble->node();
}

// An image that shows frames of an animation set.
gameui::ImageAnimator* AddAnimatedImage(Node* parent, std::string name, Vec2 size, Vec2 pos) {
  // Stays blank until the animator is given a set and a state to play.
  auto* img = AddImage(parent, std::move(name), kCentre, size, pos, gameui::ClearPicture(), Color::White());
  return img->node().AddComponent<gameui::ImageAnimator>();
}

// Builds the whole tab and returns its controller with the views wired. The host's two tracks are
// copied here, so they have to exist before the call. The captions and icons are placeholders
// until the host hands over the song through SetResource, which runs SetUI.
Test1Controller* BuildTest1Panel(Node* canvas, TestSceneController& host) {
  Node* panel = gameui::AddStretched(canvas, kTest1Panel);
  auto* c = panel->AddComponent<Test1Controller>();
  c->testSceneController = &host;
  c->voice = host.voice;
  c->inst = host.inst;
  const int skin = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::NOTE, 0);
  // The rainbow songs have no swap: their two controls close up around the middle.
  const float side = content::IsRainbowVariant(GameConfig::GetCurrentSong()) ? 220.f : 350.f;

  AddImage(panel, "Deck", {0.5f, 0}, {1064, kDeckHeight + 30}, {0, kDeckHeight / 2 - 20},
           gameui::Picture("UI/Playground/Deck"));

  // Music: the toggle, its off marker and status; the cover asks for an advertisement at once.
  Control bgm = AddControl(panel, kBgmControl, kBtnBgm, kBtnUnlockBgm, -side, "UI/Playground/ControlBlue");
  AddImage(&bgm.tile->node(), "BgmIcon", kCentre, {120, 120}, {0, 10}, gameui::Picture("UI/Music"));
  // A child of the tile, so the marker adds to the music icon instead of replacing it, and the
  // controller switches it alone.
  c->bgmOffImg =
      &AddImage(&bgm.tile->node(), kBgmOffImg, kCentre, {130, 130}, {0, 10}, gameui::Picture("UI/Playground/MusicOff"))
           ->node();
  AddImage(&bgm.cover->node(), "BgmVideo", kCentre, {110, 92}, {0, 8}, gameui::Picture("UI/VideoIcon"));
  c->txtBgmStatus = Caption(bgm.group, kTxtBgmStatus, "BGM OFF");
  c->txtBgmProgress = Caption(bgm.group, kTxtBgmProgress, "0.0%");
  c->btnBgm = bgm.tile;
  c->btnUnlockBgm = bgm.cover;
  bgm.tile->onClick.AddListener([c] { c->OnBgmClick(); });
  bgm.cover->onClick.AddListener([c] { c->OnUnlockBgmClick(); });

  // The character swap: the icon and caption name the character it would show.
  Control swap = AddControl(panel, kSwapControl, kBtnSwapChar, kBtnUnlockSwapChar, 0, "UI/Playground/ControlOrange");
  c->charIcon = AddImage(&swap.tile->node(), kCharIcon, kCentre, {150, 150}, {0, 22}, gameui::ClearPicture());
  // SetCharIcon gives the image its sprite's native size, which replaces the 150 by 150 set above.
  // The node's scale survives that, so a 200 unit icon is shown at 150.
  c->charIcon->node().localScale = {0.75f, 0.75f, 1};
  c->txtTestChar = AddText(&swap.tile->node(), kTxtTestChar, kCentre, {290, 56}, {0, -66}, "TEST BF", 38);
  // Begins as a lock; the controller puts the video icon here once the music is open, when an
  // advertisement can open the swap.
  c->imgLockBf = AddImage(&swap.cover->node(), kImgLockBf, kCentre, {100, 100}, {0, 8}, gameui::Picture("UI/Lock"));
  c->txtBfStatus = Caption(swap.group, kTxtBfStatus, "SWAP");
  c->txtBfProgress = Caption(swap.group, kTxtBfProgress, "0.0%");
  c->btnUnlockSwapChar = swap.cover;
  swap.tile->onClick.AddListener([c] { c->OnSwapCharClick(); });
  swap.cover->onClick.AddListener([c] { c->OnUnlockBfClick(); });

  // The battle: the badge shows the side it is played as.
  Control play = AddControl(panel, kPlayControl, kBtnPlay, kBtnUnlockPlay, side, "UI/Playground/ControlGreen");
  // Both badges are kept on the controller because it changes the picture with each swap.
  c->daDadPlayIcon = gameui::Picture("UI/Playground/PlayAsDad");
  c->daBfPlayIcon = gameui::Picture("UI/Playground/PlayAsBf");
  c->daPlayIcon = AddImage(&play.tile->node(), kDaPlayIcon, kCentre, {116, 116}, {0, 20}, c->daDadPlayIcon);
  AddText(&play.tile->node(), "PlayLabel", kCentre, {290, 56}, {0, -66}, "PLAY", 44);
  c->imgLockPlay = AddImage(&play.cover->node(), kImgLockPlay, kCentre, {96, 96}, {-62, 8}, gameui::Picture("UI/Lock"));
  c->bfIconPlayLocker =
      AddImage(&play.cover->node(), kBfIconPlayLocker, kCentre, {104, 104}, {62, 8}, gameui::ClearPicture());
  // The controller only assigns the sprite here and never calls SetNativeSize, so a picture that
  // is not square would otherwise be stretched to the 104 by 104 box.
  c->bfIconPlayLocker->preserveAspect = true;
  c->txtBattleStatus = Caption(play.group, kTxtBattleStatus, "BATTLE");
  c->txtBattleProgress = Caption(play.group, kTxtBattleProgress, "0.0%");
  c->btnUnlockPlay = play.cover;
  play.tile->onClick.AddListener([c] { c->OnPlayClick(); });
  play.cover->onClick.AddListener([c] { c->OnUnlockPlayClick(); });
  c->videoIcon = gameui::Picture("UI/VideoIcon");

  c->bfLocker = AddHint(panel, kBfLocker, 0, "UNLOCK THE MUSIC FIRST!");
  // The 50 keeps the 440 wide bubble on the 1080 canvas: with side 350 its right edge is at 300 +
  // 220 = 520, inside 540, where 570 would be cut off.
  c->playLocker = AddHint(panel, kPlayLocker, side - 50, "UNLOCK TEST BF FIRST!");
  // Shares its place with the hint above; OnUnlockPlayClick shows this one for the rainbow songs,
  // whose battle waits for the music.
  c->playLocker_No_Bf = AddHint(panel, kPlayLockerNoBf, side - 50, "UNLOCK THE MUSIC FIRST!");

  // The arrows: each a button on the skin's pressed arrow, its first child the hit-effect layer.
  Node* arrows = AddRect(panel, "Test1TestPanel", {0.5f, 0}, {1080, 260}, {0, kArrowsY});
  auto* arrowPanel = arrows->AddComponent<Test1TestPanel>();
  for (int d = 0; d < 4; ++d) {
    // The arrows stand at x = -405, -135, 135 and 405, so the outer edges reach 505 and stay
    // inside the canvas's 540.
    ui::Button* b = AddButton(arrows, kBtnNote[d], kCentre, {200, 200}, {-405.f + 270.f * d, 0}, nullptr);
    b->tint = false;
    b->node().GetComponent<ui::Image>()->sprite = gameui::ClearPicture();
    auto* view = b->node().AddComponent<gameui::ImageAnimator>();
    // Has to stay the first child: OnVoiceClick takes Child(0), turns it and plays the hit effect
    // there, so a node added earlier would be turned in its place.
    AddAnimatedImage(&b->node(), "Effect", {330, 330}, {0, 0});
    // Bound to the press and not to the click, so the note sounds as the finger lands.
    b->onDown.AddListener([c, d](const ui::PointerEvent&) { c->OnVoiceClick(d); });
    // The arrow panel and the controller share this one animator, both indexed by direction; the
    // controller uses it to reach the button's node.
    arrowPanel->listNote[static_cast<size_t>(d)] = view;
    c->listNote[static_cast<size_t>(d)] = view;
  }

  BuildNoteChoicePanel(panel, *c, skin);
  // The sheet must be built before this lookup, because the button below captures the pointer
  // found here.
  Node* sheet = panel->Find(kNoteChoicePanel);
  auto* open = AddButton(panel, kBtnNotes, {0.5f, 0}, {440, 104}, {0, 84}, gameui::Picture("UI/Playground/ChooseNotes"),
                         "CHOOSE NOTES", 42);
  // The same button opens and closes the sheet, going by the sheet's own flag, so it stays correct
  // after the close button has hidden it.
  open->onClick.AddListener([sheet] { sheet->SetActive(!sheet->ActiveSelf()); });
  return c;
}

}  // namespace playground
