/*
 * Runs the shop panel with one set of code for three cosmetic families. Of() gathers a family's
 * fields, and the per-family handlers only pass their family on to the shared methods. Opening
 * sets the equipped index, the viewed index and the browsing order; Change moves the viewed index,
 * and Select makes it the equipped one. The previews, buttons and prefetching all follow from
 * those values, so they must be set first. Two coroutines run beside this: one builds the live
 * stage, the other replays the effect.
 */
#include "game/shop/ShopController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameUtils.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/shop/ShopArtLoader.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/ImageAnimator.h"

#include <algorithm>

using cosmetics::Family;

// References into the controller, so writing through one changes the real field. Of() fills them
// by position: a member added or moved here must be added or moved in all three of its lists.
// Inside the class this name hides the enum, which is why the methods spell out cosmetics::Family.
struct ShopController::Family {
  int& equipped;
  int& viewing;
  std::vector<int>& sorted;
  engine::ui::Button*& buy;
  engine::ui::Button*& select;
  engine::Node*& selectText;
  engine::Node*& tabBadge;
  std::vector<engine::Node*>& nextBadges;
  engine::Node*& itemBadge;
};

namespace {

using engine::assets::ResourceKind;
using engine::assets::Resources;

// Returns null when there is no content root or the set is missing; the previews then take the
// null set and skip Play.
std::shared_ptr<const engine::anim::AnimSet> LoadSet(const std::string& path) {
  auto& res = Resources::Instance();
  if (res.Root().empty() || !res.Exists(path, ResourceKind::Character)) {
    engine::log::Warn("shop: {} is not in the content", path);
    return nullptr;
  }
  return res.LoadCharacter(path);
}

void SetActive(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

std::string ItemTitle(Family f, int index) {
  // Indexed by the enum's value, so the order must match it; a note skin of index 1 reads "NOTE
  // SKIN 2".
  constexpr const char* kTitles[3] = {"BACKGROUND ", "NOTE SKIN ", "EFFECT "};
  return kTitles[static_cast<int>(f)] + std::to_string(index + 1);  // players count from 1
}

}  // namespace

ShopController::Family ShopController::Of(cosmetics::Family f) {
  switch (f) {
    case cosmetics::Family::Background:
      return {bgIdx,        viewingBg,       listBgSorted,  btnUnlockBg,    btnSelectBg,
              selectBgText, newBgTabbarNoti, newBgNextNoti, newBgSelectNoti};
    case cosmetics::Family::Note:
      return {noteIdx,        viewingNote,       listNoteSorted,  btnUnlockNote,    btnSelectNote,
              selectNoteText, newNoteTabbarNoti, newNoteNextNoti, newNoteSelectNoti};
    case cosmetics::Family::Effect:
      break;
  }
  // The effect family leaves the switch to end here, so every path returns a value.
  return {effectIdx,        viewingEffect,       listEffectSorted,  btnUnlockEffect,    btnSelectEffect,
          selectEffectText, newEffectTabbarNoti, newEffectNextNoti, newEffectSelectNoti};
}

// --- panel ---

void ShopController::Open() { node().SetActive(true); }
void ShopController::Close() { node().SetActive(false); }
// Also false while a parent node is hidden, even if the panel itself is switched on.
bool ShopController::IsOpen() const { return node().ActiveInHierarchy(); }

void ShopController::Awake() {
  Signals::Get<UpdateListNewItemSignal>().Listen(this, &ShopController::UpdateBadges, engine::Until::Destroyed);
}

void ShopController::OnEnable() {
  if (AdNetworkManager* ads = AdNetworkManager::Instance()) ads->ShowInterstitialAd(nullptr, "", false);
  GameUtils::LogClickEvent("Shop");
  UpdateBadges();
  // Every family is prepared, not just the one whose tab is on, so a later tab change finds its
  // indices and order ready.
  for (cosmetics::Family f : cosmetics::kFamilies) Opening(f);
  // The tab that is on shows its page; the others are hidden.
  for (cosmetics::Family f : cosmetics::kFamilies) ShowPage(f);
}

void ShopController::Opening(cosmetics::Family f) {
  Family fam = Of(f);
  // Order matters: the viewed index starts from the equipped one, and the preview, buttons and
  // prefetching below read both as well as the browsing order.
  fam.equipped = cosmetics::Equipped(f);
  fam.viewing = fam.equipped;
  fam.sorted = cosmetics::BrowsingOrder(f);
  switch (f) {
    case cosmetics::Family::Background:
      ShowBackground(fam.viewing);
      break;
    case cosmetics::Family::Note:
      PlayNotePreview(fam.viewing);
      break;
    case cosmetics::Family::Effect:
      PlayEffectOnce(fam.viewing);
      RestartEffectRepeat();
      break;
  }
  // At rest: the equipped item is shown, so only its label.
  SetActive(fam.itemBadge, false);
  ShowButtons(f);
  PrefetchNeighbours(f);
}

void ShopController::PrefetchNeighbours(cosmetics::Family f) {
  if (!artLoader) return;
  Family fam = Of(f);
  // Asks for the items that one press of next or previous would show, using the same Browse call
  // as Change.
  for (int change : {+1, -1}) artLoader->Prefetch(f, cosmetics::Browse(fam.sorted, fam.viewing, change));
}

// --- browsing ---

void ShopController::OnBGChange(int change) { Change(cosmetics::Family::Background, change); }
void ShopController::OnNoteChange(int change) { Change(cosmetics::Family::Note, change); }
void ShopController::OnEffectChange(int change) { Change(cosmetics::Family::Effect, change); }

void ShopController::Change(cosmetics::Family f, int change) {
  Family fam = Of(f);
  fam.viewing = cosmetics::Browse(fam.sorted, fam.viewing, change);
  // Read before ClearNew removes the mark. The item's own badge therefore stays lit while this
  // item is viewed, although the tab badge may go out at once.
  const bool isNew = cosmetics::IsNew(f, fam.viewing);
  SetActive(fam.itemBadge, isNew);
  if (isNew) cosmetics::ClearNew(f, fam.viewing);  // dispatches UpdateListNewItemSignal: badges refresh
  ShowItem(f);
  ShowButtons(f);
  PrefetchNeighbours(f);
}

void ShopController::ShowItem(cosmetics::Family f) {
  const int index = Of(f).viewing;
  switch (f) {
    case cosmetics::Family::Background:
      ShowBackground(index);
      break;
    case cosmetics::Family::Note:
      PlayNotePreview(index);
      break;
    case cosmetics::Family::Effect:
      PlayEffectOnce(index);
      RestartEffectRepeat();
      break;
  }
}

// Picks what the viewed item offers: buy if not owned, equip if owned but not worn, the label if
// worn. It compares the two indices, so call it after either has changed.
void ShopController::ShowButtons(cosmetics::Family f) {
  Family fam = Of(f);
  const bool owned = cosmetics::IsOwned(f, fam.viewing);
  const bool equipped = fam.viewing == fam.equipped;
  if (fam.buy) fam.buy->node().SetActive(!owned);
  if (fam.select) fam.select->node().SetActive(owned && !equipped);
  SetActive(fam.selectText, equipped);
  if (auto* name = itemName[static_cast<int>(f)]) name->text = ItemTitle(f, fam.viewing);
}

void ShopController::ShowPage(cosmetics::Family f) {
  engine::ui::Toggle* toggles[3] = {bgToggle, noteToggle, effectToggle};
  engine::ui::Toggle* t = toggles[static_cast<int>(f)];
  // Without a wired toggle only the background page shows.
  SetActive(pages[static_cast<int>(f)], t ? t->IsOn() : f == cosmetics::Family::Background);
}

// --- buying and equipping ---

void ShopController::OnUnlockBgClick() { Unlock(cosmetics::Family::Background); }
void ShopController::OnUnlockNoteClick() { Unlock(cosmetics::Family::Note); }
void ShopController::OnUnlockEffectClick() { Unlock(cosmetics::Family::Effect); }
void ShopController::OnSelectBgClick() { Select(cosmetics::Family::Background); }
void ShopController::OnSelectNoteClick() { Select(cosmetics::Family::Note); }
void ShopController::OnSelectEffectClick() { Select(cosmetics::Family::Effect); }

void ShopController::Unlock(cosmetics::Family f) {
  GameUtils::LogClickEvent(cosmetics::UnlockEvent(f));
  // Any result but Bought ends here with the panel unchanged. After a purchase Select equips the
  // item, so its own event is logged as well and its ownership check passes.
  if (cosmetics::Buy(f, Of(f).viewing) != cosmetics::BuyResult::Bought) return;
  Select(f);
}

void ShopController::Select(cosmetics::Family f) {
  GameUtils::LogClickEvent(cosmetics::SelectEvent(f));
  Family fam = Of(f);
  // Only what is owned is worn; the equip button is shown for nothing else.
  if (!cosmetics::IsOwned(f, fam.viewing)) return;
  fam.equipped = fam.viewing;
  if (fam.buy) fam.buy->node().SetActive(false);
  if (fam.select) fam.select->node().SetActive(false);
  SetActive(fam.selectText, true);
  // Equip comes last, so the panel's index and buttons are already settled when the change is
  // announced.
  cosmetics::Equip(f, fam.viewing);
}

// --- tabs ---

void ShopController::OnSelectBackgroundToggle(bool on) {
  // Runs for on and off alike: the toggle going off hides its own page. The background is not
  // shown again here, unlike the note and effect previews, which restart.
  ShowPage(cosmetics::Family::Background);
  if (on) ShowButtons(cosmetics::Family::Background);
}

void ShopController::OnSelectNoteToggle(bool on) {
  ShowPage(cosmetics::Family::Note);
  if (!on) return;
  // Played after ShowPage, so the animation starts on a page that is already visible.
  PlayNotePreview(viewingNote);
  ShowButtons(cosmetics::Family::Note);
}

void ShopController::OnSelectEffectToggle(bool on) {
  ShowPage(cosmetics::Family::Effect);
  if (!on) return;
  PlayEffectOnce(viewingEffect);
  RestartEffectRepeat();
  ShowButtons(cosmetics::Family::Effect);
}

void ShopController::UpdateBadges() {
  for (cosmetics::Family f : cosmetics::kFamilies) {
    Family fam = Of(f);
    const bool any = !cosmetics::NewItems(f).empty();
    SetActive(fam.tabBadge, any);
    // Next and previous light up for a new item anywhere in the family, not only in their own
    // direction.
    for (engine::Node* n : fam.nextBadges) SetActive(n, any);
  }
}

// --- previews ---

void ShopController::ShowBackground(int index) {
  auto& res = Resources::Instance();
  const std::string picture = cosmetics::BackgroundPicture(index);
  if (imgBg) {
    auto small = artLoader ? artLoader->SmallPicture(index) : nullptr;
    // The half-size picture is used if it has arrived, otherwise the full one from the resources,
    // and no sprite if the content lacks it.
    imgBg->sprite = small ? small : res.Exists(picture, ResourceKind::Picture) ? res.LoadSprite(picture) : nullptr;
  }
  if (!bgHolder) return;
  // Counts down so that the remaining indices stay valid whether or not a destroyed child leaves
  // the list at once.
  for (size_t i = bgHolder->ChildCount(); i > 0; --i) engine::Destroy(bgHolder->Child(i - 1));
  // The live stage comes one frame later: the frame that shows the shop or the item uploads the
  // picture, the next one the stage's layers, so that neither frame carries both.
  engine::StopCoroutine(stageBuild_);
  // The earlier build was stopped just above; otherwise two quick presses could add two stages to
  // the holder.
  stageBuild_ = engine::StartCoroutine(*this, [this, index]() -> engine::flow::Task {
    co_await engine::flow::NextFrame{};
    auto& resources = Resources::Instance();
    const std::string stagePath = cosmetics::BackgroundStage(index);
    if (!resources.Exists(stagePath, ResourceKind::Stage)) {
      engine::log::Warn("shop: {} is not in the content", stagePath);
      co_return;
    }
    if (auto stage = resources.LoadStage(stagePath); stage && bgHolder)
      bgHolder->AddChild(shop::BuildStageImages(*stage));
  });
}

void ShopController::PlayNotePreview(int skin) {
  // Loaded once and shared by all lanes; only the state played differs from lane to lane.
  auto set = LoadSet(cosmetics::NoteSkinSet(skin));
  for (size_t lane = 0; lane < noteTest.size(); ++lane) {
    gameui::ImageAnimator* preview = noteTest[lane];
    if (!preview) continue;
    preview->SetAnimation(set);
    if (set) preview->Play(cosmetics::NotePreviewState(skin, static_cast<int>(lane)));
  }
}

void ShopController::PlayEffectOnce(int index) {
  if (!effect) return;
  auto set = LoadSet(cosmetics::EffectSet(index));
  effect->SetAnimation(set);
  if (set) effect->Play(cosmetics::EffectPreviewState(index));
}

void ShopController::RestartEffectRepeat() {
  // Ends the earlier loop first, or each browse would add another one replaying the same preview.
  engine::StopCoroutine(effectRepeat_);
  if (!effect) return;
  // Every second, the first run at once; only while the preview shows (its burst ends empty).
  effectRepeat_ = engine::StartCoroutine(*this, [this]() -> engine::flow::Task {
    for (;;) {
      // While hidden the loop skips the play but keeps its rhythm, so replay resumes within about
      // a second of showing. The viewed index is read afresh on each round.
      if (effect->node().ActiveInHierarchy()) effect->Play(cosmetics::EffectPreviewState(viewingEffect));
      co_await engine::flow::Seconds(1.0);
    }
  });
}
