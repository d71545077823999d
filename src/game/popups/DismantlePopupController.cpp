/*
 * Shows a prize the player already owns and pays coins in its place. BuildDismantlePopup makes the
 * whole tree once and leaves it hidden; Show then picks one view and an amount for the prize, and
 * the claim button leads to GetDismantleClick, which credits that amount and closes the popup.
 * dismantleToken carries the amount from one to the other, so a claim only makes sense after Show.
 * Notes and effects are played as animations, songs and backgrounds are still pictures.
 */
#include "game/popups/DismantlePopupController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/popups/PopupViews.h"
#include "game/ui/ImageAnimator.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <fmt/core.h>

namespace {

// Answers null with a warning when there is no content root or the path is missing. Callers pass
// that null straight to SetAnimation, so the popup still opens and can be claimed.
std::shared_ptr<const engine::anim::AnimSet> LoadSet(const std::string& path) {
  auto& res = engine::assets::Resources::Instance();
  if (res.Root().empty() || !res.Exists(path, engine::assets::ResourceKind::Character)) {
    engine::log::Warn("prize animation {} is not in the content", path);
    return nullptr;
  }
  return res.LoadCharacter(path);
}

}  // namespace

// Clears whatever the last prize left, so Show can be called again for another kind. The replay
// loop is stopped first, as it works on one of the views hidden here.
void DismantlePopupController::HidePrizeViews() {
  engine::StopCoroutine(effectLoop_);
  // The casts give the list a single element type; the views are of different component classes.
  for (engine::Component* view :
       {static_cast<engine::Component*>(songReward), static_cast<engine::Component*>(bgReward),
        static_cast<engine::Component*>(noteReward), static_cast<engine::Component*>(effectReward),
        static_cast<engine::Component*>(txtSongName)})
    if (view) view->node().SetActive(false);
}

void DismantlePopupController::Show(RewardType rewardType, int rewardIdP, Vector2Int songRewardIdP) {
  // Must come before the effect branch: its loop tests ActiveInHierarchy at once and would end
  // immediately under an inactive root.
  node().SetActive(true);
  const auto kind = static_cast<size_t>(rewardType);
  // The enum's value is the index, matching the order in which the builder loads the frames. A
  // kind beyond the list keeps the frame already shown.
  if (frame && kind < listFrameSprite.size()) frame->sprite = listFrameSprite[kind];
  HidePrizeViews();

  if (rewardType == RewardType::NOTE) {
    // The amount set in each branch is both displayed and paid: an effect shows "+20" and credits
    // 20.
    dismantleToken = 10;
    noteReward->node().SetActive(true);
    noteReward->SetAnimation(LoadSet(NoteSkinSetPath(rewardIdP)));
    noteReward->Play(NoteRewardState(rewardIdP));
  } else if (rewardType == RewardType::EFFECT) {
    dismantleToken = 20;
    effectReward->node().SetActive(true);
    effectReward->SetAnimation(LoadSet(EffectSetPath(rewardIdP)));
    const std::string state = EffectRewardState(rewardIdP);
    effectReward->Play(state);
    // Replayed every second while the view is visible (the burst ends on an empty frame).
    effectLoop_ = engine::StartCoroutine(*this, [this, state]() -> engine::flow::Task {
      // Checked again after the wait, because the popup can be closed during that second. The
      // first burst was already played above, so the loop waits before it replays.
      while (effectReward->node().ActiveInHierarchy()) {
        co_await engine::flow::Seconds(1.0);
        if (effectReward->node().ActiveInHierarchy()) effectReward->Play(state);
      }
    });
  } else if (IsSongReward(rewardType)) {
    dismantleToken = 6;
    // The order of the tests matters: x is proved in range before it indexes listSong for the
    // check on y. With two weeks in the list, x = 2 stops at the second test and listSong[2] is
    // never read.
    const bool valid =
        songRewardIdP.x >= 0 && static_cast<size_t>(songRewardIdP.x) < GameConfig::listSong.size() &&
        songRewardIdP.y >= 0 &&
        static_cast<size_t>(songRewardIdP.y) < GameConfig::listSong[static_cast<size_t>(songRewardIdP.x)].size();
    if (valid) {
      txtSongName->text = GameConfig::ParseSongname(
          GameConfig::listSong[static_cast<size_t>(songRewardIdP.x)][static_cast<size_t>(songRewardIdP.y)]);
    } else {
      // A bad id costs only the name: the popup still opens with an empty title and still pays 6.
      engine::log::Error("dismantle popup: song ({}, {}) is outside the active catalog", songRewardIdP.x,
                         songRewardIdP.y);
      txtSongName->text.clear();
    }
    txtSongName->node().SetActive(true);
    if (rewardType == RewardType::PLAY_TEST2) songReward->sprite = play2;
    else if (rewardType == RewardType::PLAY_TEST1) songReward->sprite = play1;
    // Comes after the sprite is chosen, since the size is taken from it and replaces the square
    // the builder gave.
    songReward->SetNativeSize();
    songReward->node().SetActive(true);
  } else {
    // Takes every kind the branches above did not, and treats its id as a background index.
    dismantleToken = 40;
    // A night stage when the content has no picture of that background.
    bgReward->sprite = gameui::FindPicture(BackgroundPicturePath(rewardIdP));
    if (!bgReward->sprite) bgReward->sprite = gameui::Picture("UI/Popups/NightStage");
    bgReward->node().SetActive(true);
  }
  txtDismantleCount->text = fmt::format("+{}", dismantleToken);
  // Only the panel pops in; the dark backdrop on the root is simply there. The name must match the
  // one the builder gives, otherwise the popup appears without the animation.
  if (engine::Node* panel = node().Find("DismantlePanel")) gameui::PopIn(panel);
}

// The popup is closed, and the claim button with it, before the coins are credited.
void DismantlePopupController::GetDismantleClick() {
  HidePrizeViews();
  node().SetActive(false);
  GameConfig::UpdateCoin(dismantleToken, "dismantle");
}

// Builds the popup under the canvas and answers its controller, which belongs to the root node, so
// the caller gets a pointer without ownership. Show uses most of the views without a null check
// and relies on all of them being wired here.
DismantlePopupController* BuildDismantlePopup(engine::Node* canvas) {
  using namespace gameui;
  using engine::Color;
  engine::Node* root = AddStretched(canvas, popupnames::kDismantlePopup);
  root->AddComponent<engine::ui::Image>()->color = {0.02f, 0.0f, 0.06f, 0.74f};
  auto* c = root->AddComponent<DismantlePopupController>();

  // One frame per prize kind (skins in their shop colours, the Test1 line pink, the Test2 line teal).
  for (int kind = 0; kind < kRewardTypeCount; ++kind)
    c->listFrameSprite.push_back(Picture(fmt::format("UI/Popups/DismantleFrame{}", kind)));
  engine::Node* panel = AddRect(root, "DismantlePanel", {0.5f, 0.5f}, {760, 900}, {0, 0});
  // Starts with the first frame, so the list has to be filled before this line; Show replaces the
  // sprite per prize.
  c->frame = AddImage(panel, "DismantleFrame", {0.5f, 0.5f}, {760, 900}, {0, 0}, c->listFrameSprite[0]);
  AddText(panel, "DismantleTitle", {0.5f, 0.5f}, {700, 110}, {0, 360}, "ALREADY OWNED", 64);
  c->bgReward = AddImage(panel, "BgReward", {0.5f, 0.5f}, {280, 380}, {0, 100}, nullptr);
  c->bgReward->preserveAspect = true;
  // The animator shares a node with the Image it drives, which is why the Image is fetched back
  // from that node to keep its proportions.
  c->noteReward =
      AddImage(panel, "NoteReward", {0.5f, 0.5f}, {260, 260}, {0, 110}, nullptr)->node().AddComponent<ImageAnimator>();
  c->noteReward->node().GetComponent<engine::ui::Image>()->preserveAspect = true;
  c->effectReward = AddImage(panel, "EffectReward", {0.5f, 0.5f}, {320, 320}, {0, 110}, nullptr)
                        ->node()
                        .AddComponent<ImageAnimator>();
  c->effectReward->node().GetComponent<engine::ui::Image>()->preserveAspect = true;
  c->play1 = Picture("UI/PlayTest1");
  c->play2 = Picture("UI/PlayTest2");
  c->songReward = AddImage(panel, "SongReward", {0.5f, 0.5f}, {220, 220}, {0, 130}, c->play1);
  c->txtSongName = AddText(panel, popupnames::kTxtSongName, {0.5f, 0.5f}, {700, 90}, {0, -70}, "", 56);
  AddText(panel, "DismantleText", {0.5f, 0.5f}, {700, 70}, {0, -150}, "turns into coins", 44);
  AddImage(panel, "DismantleCoin", {0.5f, 0.5f}, {90, 90}, {-110, -240}, Picture("UI/Coin"));
  c->txtDismantleCount = AddText(panel, popupnames::kTxtDismantleCount, {0.5f, 0.5f}, {260, 110}, {60, -240}, "+0", 84,
                                 Color{1, 0.92f, 0.3f, 1});
  auto* claim = AddButton(panel, popupnames::kBtnDismantle, {0.5f, 0.5f}, {400, 150}, {0, -370}, Picture("UI/ButtonOk"),
                          "CLAIM", 60);
  // The raw pointer is fine to capture because the button lies under the root that holds the
  // controller, so both go together.
  claim->onClick.AddListener([c] { c->GetDismantleClick(); });
  // Each view is switched off by itself, not just through the root, because Show turns the root on
  // and then only the views its prize needs.
  for (engine::Node* view : {&c->bgReward->node(), &c->noteReward->node(), &c->effectReward->node(),
                             &c->songReward->node(), &c->txtSongName->node()})
    view->SetActive(false);
  root->SetActive(false);
  return c;
}
