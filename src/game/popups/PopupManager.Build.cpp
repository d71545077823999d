// The popup host's interface tree: every popup built hidden, in drawing order, with the node names that
// scripts tap and read (see PopupViews.h).
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/popups/FortuneWheel.h"
#include "game/popups/FortuneWheelView.h"
#include "game/popups/PopupLoadDataError.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupManager.h"
#include "game/popups/PopupViews.h"
#include "game/popups/RewardPopupController.h"
#include "game/popups/SpinPopupController.h"
#include "game/popups/WheelItem.h"
#include "game/ui/KeyFocus.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

namespace {

using namespace engine;
using namespace gameui;

constexpr Color kInk{0.16f, 0.10f, 0.30f, 1};
// The alpha of 0.74 lets about a quarter of the scene below show through.
constexpr Color kDim{0.02f, 0.0f, 0.06f, 0.74f};

// A full-screen popup root: a dimmed layer that catches every touch meant for what is below, and
// the keys (arrows between its buttons, Enter, Escape) while it is the top popup.
Node* PopupRoot(Node* canvas, const char* name) {
  // The popup builders all start from this root, which is what lets KeysOf count on a PopupKeys
  // being there.
  Node* root = AddStretched(canvas, name);
  auto* dim = root->AddComponent<ui::Image>();
  dim->color = kDim;
  root->AddComponent<PopupKeys>();
  root->SetActive(false);
  return root;
}

// Dereferences without a check, so pass only nodes made by PopupRoot.
PopupKeys& KeysOf(Node* root) { return *root->GetComponent<PopupKeys>(); }

ui::Text* InkText(Node* parent, std::string name, Vec2 size, Vec2 pos, std::string text, float em) {
  auto* t = AddText(parent, std::move(name), {0.5f, 0.5f}, size, pos, std::move(text), em, kInk);
  t->outlineWidth = 0;
  return t;
}

// A button whose picture may come with its words painted on; `label` is drawn only on the fallback.
ui::Button* PictureButton(Node* parent, const char* name, Vec2 size, Vec2 pos, const char* path, const char* label) {
  // Despite its name, this is true when a picture was found at the path. Picture(path) supplies
  // the image in both cases; only the label depends on the test.
  const bool generated = FindPicture(path) != nullptr;
  return AddButton(parent, name, {0.5f, 0.5f}, size, pos, Picture(path), generated ? "" : label);
}

// Everything but the NO button hangs under the panel, so moving or scaling the panel leaves NO
// where it is. The controller gets pointers to the parts it has to change later.
void BuildRewardPopup(Node* canvas, PopupManager& m) {
  Node* root = PopupRoot(canvas, popupnames::kRewardPopup);
  auto* c = root->AddComponent<RewardPopupController>();
  Node* panel = AddRect(root, "RewardPanel", {0.5f, 0.5f}, {900, 1100}, {0, 40});
  c->panel = panel;
  c->frame = AddImage(panel, popupnames::kRewardFrame, {0.5f, 0.5f}, {900, 1100}, {0, 0}, Picture("UI/PopupFrame"));
  auto* window = AddImage(panel, "RewardWindow", {0.5f, 0.5f}, {760, 560}, {0, 70}, Picture("UI/Popups/RewardWindow"));
  // Added before the icon, so the rays are drawn behind it.
  auto* rays = AddImage(&window->node(), popupnames::kRewardRays, {0.5f, 0.5f}, {620, 620}, {0, 0},
                        Picture("UI/LightRays"), Color{1, 0.93f, 0.55f, 0.75f});
  c->spin = &rays->node();
  c->imgIcon = AddImage(&window->node(), popupnames::kRewardIcon, {0.5f, 0.5f}, {330, 330}, {0, 0}, nullptr);
  c->imgIcon->preserveAspect = true;
  c->title = AddText(panel, popupnames::kRewardTitle, {0.5f, 0.5f}, {840, 140}, {0, 440}, "", 58);
  AddImage(panel, "RewardTokenCoin", {0.5f, 0.5f}, {96, 96}, {-130, -290}, m.coinSprite);
  c->txtTokenReward = AddText(panel, popupnames::kTxtTokenReward, {0.5f, 0.5f}, {300, 120}, {50, -290}, "+ 0", 92,
                              Color{1, 0.92f, 0.3f, 1});
  c->btnOk =
      AddButton(panel, popupnames::kRewardBtnOk, {0.5f, 0.5f}, {400, 150}, {0, -450}, Picture("UI/ButtonOk"), "OK", 64);
  // AddButton returns only the button, so its label is looked up by type and then given the name
  // that scripts use.
  c->txtBtnOk = c->btnOk->node().GetComponentInChildren<ui::Text>(true);
  c->txtBtnOk->node().SetName(popupnames::kTxtBtnOk);
  // CLAIM takes the same place as OK, so the two overlap if both are active.
  c->btnClaim = PictureButton(panel, popupnames::kRewardBtnClaim, {440, 150}, {0, -450}, "UI/ButtonClaimAd", "CLAIM");
  c->btnNo = PictureButton(root, popupnames::kRewardBtnNo, {300, 120}, {0, -640}, "UI/ButtonNo", "NO");
  c->btnNo->onClick.AddListener([c] { c->Hide(); });
  // Escape declines where the popup offers NO; where OK is its only way out, Escape is that.
  KeysOf(root).back = c->btnNo;
  KeysOf(root).onBack = [c] {
    // The test keeps Escape from pressing an OK button that is hidden.
    if (c->btnOk->node().ActiveInHierarchy()) c->btnOk->Click();
  };
  m.rewardPopup = c;
}

void BuildSpinPopup(Node* canvas, PopupManager& m) {
  Node* root = PopupRoot(canvas, popupnames::kSpinPopup);
  auto* c = root->AddComponent<SpinPopupController>();
  AddText(root, "SpinTitle", {0.5f, 0.5f}, {1000, 150}, {0, 640}, "SPIN TO WIN!", 96, Color{1, 0.9f, 0.3f, 1});
  // The wheel's pictures and tune are made in code and take a while: made at the first Show, in a
  // slot that keeps it behind the buttons.
  Node* slot = AddStretched(root, "SpinWheelSlot");
  // Each call adds another wheel to the slot, so it must run only once per popup. Until then
  // fortuneWheel has not been set by this builder.
  c->buildWheel = [slot](SpinPopupController& popup) {
    FortuneWheel* wheel = BuildFortuneWheel(slot, slot);
    popup.fortuneWheel = wheel;
    popup.wheel = &wheel->node();
    for (WheelItem* item : wheel->items) {
      // The reward is copied into the listener, so the 25 coin sector calls OnSpinComplete(25)
      // without reading the item again.
      const int reward = item->reward;
      item->OnChoosen.AddListener([&popup, reward] { popup.OnSpinComplete(reward); });
    }
  };
  c->btnSpin =
      AddButton(root, popupnames::kBtnSpin, {0.5f, 0.5f}, {440, 160}, {0, -500}, Picture("UI/ButtonSpin"), "SPIN", 72);
  c->btnSpin->onClick.AddListener([c] {
    // The wheel may not have been built yet when the button is pressed.
    if (c->fortuneWheel) c->fortuneWheel->Spin();
  });
  c->skipBtn =
      AddButton(root, popupnames::kBtnSkip, {0.5f, 0.5f}, {300, 110}, {0, -680}, Picture("UI/ButtonSkip"), "SKIP", 52);
  // Both buttons start hidden on their own account, so activating the root does not bring them up.
  c->btnSpin->node().SetActive(false);
  c->skipBtn->node().SetActive(false);
  KeysOf(root).back = c->skipBtn;
  m.spinPopup = c;
}

// This popup has no controller: the manager keeps the bare root node, and OK simply deactivates
// it.
void BuildNoVideoPopup(Node* canvas, PopupManager& m) {
  Node* root = PopupRoot(canvas, popupnames::kNoVideoPopup);
  Node* panel =
      &AddImage(root, "NoVideoPanel", {0.5f, 0.5f}, {820, 620}, {0, 0}, Picture("UI/Popups/Panel820x620"))->node();
  AddImage(panel, "NoVideoIcon", {0.5f, 0.5f}, {150, 150}, {0, 170}, Picture("UI/VideoIcon"));
  InkText(panel, "NoVideoTitle", {760, 100}, {0, 50}, "NO VIDEO", 72);
  InkText(panel, "NoVideoText", {700, 120}, {0, -60}, "No video is available right now.\nPlease try again later.", 42);
  auto* ok = AddButton(panel, popupnames::kBtnNoVideoOk, {0.5f, 0.5f}, {360, 140}, {0, -210}, Picture("UI/ButtonOk"),
                       "OK", 60);
  ok->onClick.AddListener([root] { root->SetActive(false); });
  KeysOf(root).back = ok;
  m.noVideoPopup = root;
}

void BuildLoadingPopup(Node* canvas, PopupManager& m) {
  Node* root = PopupRoot(canvas, popupnames::kPopupLoading);
  auto* c = root->AddComponent<PopupLoading>();
  Node* panel =
      &AddImage(root, "LoadingPanel", {0.5f, 0.5f}, {820, 660}, {0, 0}, Picture("UI/Popups/Panel820x660"))->node();
  InkText(panel, "LoadingTitle", {760, 90}, {0, 250}, "DOWNLOADING", 64);
  AddImage(panel, "LoadingIconBack", {0.5f, 0.5f}, {230, 230}, {0, 90}, Picture("UI/Popups/LoadingIconBack"));
  // Transparent until SetIcon is given a sprite, since an image without one would show as a white
  // block.
  c->shit = AddImage(panel, popupnames::kLoadingIcon, {0.5f, 0.5f}, {190, 190}, {0, 90}, nullptr, Color{1, 1, 1, 0});
  c->shit->preserveAspect = true;
  auto* bar = AddImage(panel, "ProgressTrack", {0.5f, 0.5f}, {700, 60}, {0, -100}, Picture("UI/Popups/ProgressTrack"));
  // The fill is 20 units narrower and 18 lower than its track, which leaves a rim of 10 at the
  // sides and 9 above and below. At a progress of 0.425 it covers 289 of its 680 units, from the
  // left.
  c->imgProgress = AddImage(&bar->node(), popupnames::kImgProgress, {0.5f, 0.5f}, {680, 42}, {0, 0},
                            Picture("UI/Popups/ProgressFill"));
  c->imgProgress->fill.method = render::FillMethod::Horizontal;
  c->imgProgress->fill.origin = render::FillOrigin::Left;
  // Starts empty to agree with the "0.00%" text below.
  c->imgProgress->fill.amount = 0;
  c->textPercent = InkText(panel, popupnames::kTextPercent, {400, 70}, {0, -180}, "0.00%", 50);
  c->m_textCount = InkText(panel, popupnames::kTextCount, {400, 60}, {0, -250}, "0/0", 42);
  m.loadingPopup = c;
}

void BuildErrorPopup(Node* canvas, PopupManager& m) {
  Node* root = PopupRoot(canvas, popupnames::kPopupLoadDataError);
  auto* c = root->AddComponent<PopupLoadDataError>();
  // PopupLoadDataError::Show finds this panel by the name "ErrorPanel" to animate it. With another
  // name the popup would still open, but without the animation.
  Node* panel =
      &AddImage(root, "ErrorPanel", {0.5f, 0.5f}, {820, 560}, {0, 0}, Picture("UI/Popups/Panel820x560"))->node();
  InkText(panel, "ErrorTitle", {760, 100}, {0, 170}, "OOPS!", 80);
  c->textLoadingError = InkText(panel, popupnames::kTextLoadingError, {720, 160}, {0, 20}, "", 48);
  auto* ok =
      AddButton(panel, popupnames::kBtnErrorOk, {0.5f, 0.5f}, {360, 140}, {0, -170}, Picture("UI/ButtonOk"), "OK", 60);
  // Goes through Close rather than hiding the root, so that the caller's callback runs.
  ok->onClick.AddListener([c] { c->Close(); });
  KeysOf(root).back = ok;
  m.loadingErrorPopup = c;
}

}  // namespace

// Builds only the input lock and the spin popup at once; the others are made when first asked for.
// The tree is put together detached and joins the scene last, so it enters complete. The returned
// pointer stays valid after the move, because only ownership of the root changes hands.
PopupManager* PopupManager::CreateIn(engine::Scene& scene) {
  auto rootNode = Node::Create(popupnames::kPopupManager);
  rootNode->AddComponent<ui::Canvas>()->sortingOrder = kSortingOrder;
  auto* m = rootNode->AddComponent<PopupManager>();
  // Set before any builder runs, as BuildRewardPopup reads coinSprite for its token picture.
  m->coinSprite = Picture("UI/Coin");
  m->bgmSprite = Picture("UI/Music");
  Node* canvas = rootNode.get();

  // The first child, so it is drawn behind the popups; SortPopups keeps it there.
  Node* lock = AddStretched(canvas, popupnames::kLockInput);
  lock->AddComponent<ui::Blocker>();
  lock->SetActive(false);
  m->lockInputObject = lock;

  BuildSpinPopup(canvas, *m);

  scene.AddRoot(std::move(rootNode));
  return m;
}

// Takes the manager's own pointer by reference. The builder must set that same member, as each one
// here does on its last line; otherwise the return would dereference null and the next call would
// build a second copy.
template <class Popup>
Popup& PopupManager::MakeOnce(Popup*& popup, void (*build)(Node*, PopupManager&)) {
  if (!popup) {
    build(&node(), *this);
    // A new popup is appended in front of its siblings. If the error popup exists before the
    // reward popup is built, the reward would cover it until this sort puts the error last again.
    SortPopups();
  }
  return *popup;
}

// These accessors build on first use, so code that only wants to know whether a popup exists
// should test the member pointer instead.
RewardPopupController& PopupManager::Reward() { return MakeOnce(rewardPopup, &BuildRewardPopup); }
Node& PopupManager::NoVideo() { return MakeOnce(noVideoPopup, &BuildNoVideoPopup); }
PopupLoading& PopupManager::Loading() { return MakeOnce(loadingPopup, &BuildLoadingPopup); }
PopupLoadDataError& PopupManager::LoadError() { return MakeOnce(loadingErrorPopup, &BuildErrorPopup); }

// Moves each named child to the end in turn, so the last name in the list ends up in front. Names
// with no node yet are passed over, and children not listed stay behind all the listed ones.
void PopupManager::SortPopups() {
  for (const char* name : {popupnames::kLockInput, popupnames::kSpinPopup, popupnames::kRewardPopup,
                           popupnames::kNoVideoPopup, popupnames::kPopupLoading, popupnames::kPopupLoadDataError}) {
    for (const auto& child : node().Children()) {
      if (child->Name() == name) {
        child->SetAsLastSibling();
        // Needed for more than speed: SetAsLastSibling reorders the very list this loop walks, so
        // the loop must not go on after it.
        break;
      }
    }
  }
}
