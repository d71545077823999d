/*
 * Shows one song in the hub's list and turns a click into a selection. SetData binds a row to a
 * song, UpdateUI paints its lock, best result and new-song badge from stored data, and
 * OnSelectModItem switches the highlight when a selection is announced. A click goes through an
 * interstitial before it changes GameConfig and dispatches OnSelectSong, which the rows and the
 * hub's controller both hear. Rows are reused for other songs, so OnDisable returns them to a
 * neutral look.
 */
#include "game/selection/SongItem.h"

#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/BestRecords.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupManager.h"
#include "game/selection/SelectModNames.h"
#include "game/selection/SelectionOrder.h"
#include "game/selection/SpriteEffect.h"
#include "game/startup/SceneLoader.h"

#include <algorithm>
#include <optional>

namespace {

engine::Color Tint(const float (&c)[4]) { return {c[0], c[1], c[2], c[3]}; }

}  // namespace

// The copied pointers still lead into the source row's tree until RemapReferences redirects them
// to the clone's own nodes. Listeners are not copied; Awake registers them for each row.
SongItem::SongItem(const SongItem& other)
    : Cloneable(other),
      imgNewSong(other.imgNewSong),
      overlay(other.overlay),
      icon(other.icon),
      sharedMaterial(other.sharedMaterial),
      defaultMaterial(other.defaultMaterial),
      cfx(other.cfx),
      image(other.image),
      txtSongName(other.txtSongName),
      bestMark(other.bestMark),
      txtBestRating(other.txtBestRating),
      txtBestAccuracy(other.txtBestAccuracy),
      button(other.button) {}

void SongItem::Awake() {
  if (button) button->onClick.AddListener([this] { OnClick(); });
  Signals::Get<UpdateUISignal>().Listen(this, &SongItem::UpdateUI, engine::Until::Destroyed);
  // Each row hears every selection and compares the name itself, so the old row loses its
  // highlight in the same dispatch that lights the new one.
  Signals::Get<OnSelectSong>().Listen(this, &SongItem::OnSelectModItem, engine::Until::Destroyed);
}

// The two materials are left out on purpose: they are not part of the row's tree and are shared by
// all clones. A new pointer into the tree has to be added both here and in the copy constructor.
void SongItem::RemapReferences(const engine::NodeMap& map) {
  imgNewSong = Remap(imgNewSong, map);
  overlay = Remap(overlay, map);
  icon = RemapComponent(icon, map);
  cfx = RemapComponent(cfx, map);
  image = RemapComponent(image, map);
  txtSongName = RemapComponent(txtSongName, map);
  bestMark = Remap(bestMark, map);
  txtBestRating = RemapComponent(txtBestRating, map);
  txtBestAccuracy = RemapComponent(txtBestAccuracy, map);
  button = RemapComponent(button, map);
}

// The node's name is the row's only record of its song. The store lookups, the highlight and the
// click all depend on it, so only SetData may rename this node.
const std::string& SongItem::SongName() const { return node().Name(); }

engine::Node* SongItem::LockOverlay() const {
  if (overlay) return overlay;
  // Without a wired overlay the second child is taken as the lock, which makes the child order of
  // the template matter.
  return node().ChildCount() > 1 ? node().Child(1) : nullptr;
}

void SongItem::SetData(const std::string& songName, bool isSelecting) {
  // Comes first, since UpdateUI and OnSelectModItem below read the song back from this name.
  node().SetName(songName);
  if (button) button->node().SetName(selectnames::SongRow(songName));
  if (engine::Node* lock = LockOverlay()) lock->SetName(selectnames::SongLock(songName));
  if (imgNewSong) imgNewSong->SetName(selectnames::SongBadge(songName));
  if (bestMark) bestMark->SetName(selectnames::SongBest(songName));
  if (txtBestRating) txtBestRating->node().SetName(selectnames::SongBestRating(songName));
  if (txtBestAccuracy) txtBestAccuracy->node().SetName(selectnames::SongBestAccuracy(songName));
  if (txtSongName) {
    txtSongName->node().SetName(selectnames::SongTitle(songName));
    txtSongName->text = selection::UpperCase(songName);
  }
  if (icon) {
    icon->sprite = GameUtils::LoadIcon(GameConfig::GetDadBySong(songName), false);
    icon->SetEnabled(icon->sprite != nullptr);  // an image without a picture would draw a blank square
  }
  // Activated before UpdateUI, which replaces the locked look that OnDisable left behind with the
  // song's real state.
  node().SetActive(true);
  UpdateUI();
  // Only the selected row is painted here; the others rely on OnDisable having put them at rest
  // when the list hid them.
  if (isSelecting) {
    SetIconForPopupLoading();
    OnSelectModItem(songName);
  }
}

void SongItem::UpdateUI() {
  const std::string& name = SongName();
  const bool locked = !Pelm::PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_SONG, name, false);
  if (engine::Node* lock = LockOverlay()) lock->SetActive(locked);
  if (txtSongName) {
    txtSongName->color = Tint(locked ? kLockedTitle : kTitleInk);
    txtSongName->outlineWidth = locked ? 4.f : 0.f;
  }
  // The best shows on an open row only (a locked row's right end is the lock's).
  const std::optional<best::Record> record = best::Of(engine::store::Prefs(), name);
  if (bestMark) bestMark->SetActive(record && !locked);
  if (record) {
    if (txtBestRating) txtBestRating->text = record->rating;
    if (txtBestAccuracy) txtBestAccuracy->text = std::to_string(record->accuracy) + "%";
  }
  auto& fresh = GameConfig::listNewSongs;
  if (auto it = std::find(fresh.begin(), fresh.end(), name); it != fresh.end()) {
    // Taken off the list before the dispatch, so listeners see it without this song. Later calls
    // no longer find the name, but the badge stays on until the row is clicked or hidden.
    fresh.erase(it);
    if (imgNewSong) imgNewSong->SetActive(true);
    Signals::Get<UpdateListNewItemSignal>().Dispatch();  // new-song badges elsewhere on the screen follow
  }
}

void SongItem::OnSelectModItem(const std::string& songName) {
  if (songName == SongName()) {
    if (icon) icon->material = sharedMaterial;
    if (cfx) cfx->Play();
    // The selected row also lends its opponent's icon to the scene loader's picture.
    if (SceneLoader::instance && SceneLoader::instance->fuck && icon)
      SceneLoader::instance->fuck->sprite = icon->sprite;
    if (image) image->color = Tint(kSelectedTint);
  } else {
    if (icon) icon->material = defaultMaterial;
    // The glow belongs to the selected row only; left running it would mark two rows at once.
    if (cfx) cfx->Stop();
    if (image) image->color = Tint(kRestingTint);
  }
}

// Wipes everything that belongs to the previous song, so the next one to use this row inherits no
// badge, best mark or glow. The lock is shown until UpdateUI has asked the store.
void SongItem::OnDisable() {
  if (image) image->color = Tint(kRestingTint);
  if (imgNewSong) imgNewSong->SetActive(false);
  if (bestMark) bestMark->SetActive(false);
  if (engine::Node* lock = LockOverlay()) lock->SetActive(true);
  if (icon) icon->material = defaultMaterial;
  if (cfx) cfx->Stop();
}

void SongItem::SetIconForPopupLoading() {
  // With no icon the loading popup keeps the picture it already has.
  if (!icon || !icon->sprite) return;
  PopupManager& popups = PopupManager::Ensure();
  popups.Loading().SetIcon(icon->sprite);
}

void SongItem::OnClick() {
  // A click on the song that is already current does nothing, so it shows no ad and reloads
  // nothing.
  if (GameConfig::listMod.empty() || SongName() == GameConfig::GetCurrentSong()) return;
  if (imgNewSong) imgNewSong->SetActive(false);
  SetIconForPopupLoading();  // before the interstitial: without one, the selection starts at once
  auto next = engine::WhileAlive(*this, [this] {
    // Looked up only after the ad, in the unsorted list that SelectingSongId.y counts in; the
    // row's position on screen would be wrong, as open songs are shown first.
    const int index = selection::IndexOf(GameConfig::listSong[GameConfig::SelectingSongId.x], SongName());
    if (index < 0) return;                // the mod changed meanwhile: this row is not one of its songs
    const std::string name = SongName();  // the dispatch may rename rows
    // Set before the dispatch, so listeners already find the new selection in GameConfig.
    GameConfig::SelectingSongId.y = index;
    Signals::Get<OnSelectSong>().Dispatch(name);
  });
  AdNetworkManager::Instance()->ShowInterstitialAd(std::move(next), "select_song", false);
}
