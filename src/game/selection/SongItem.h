#pragma once
// One song row of the selection hub's list. The row's node is named after the full song name (its
// identity); the hub reuses rows across rebuilds and calls SetData for each.
//   SetData          icon = the song's opponent, lock overlay and new-song badge (UpdateUI), and for
//                    the current song the highlight (OnSelectModItem) and the download popup's icon
//   OnSelectModItem  on every OnSelectSong: the named row gets the highlight material, the glow and
//                    the yellow tint and hands its icon to the loading overlay; every other row grey
//   OnClick          the row's button: a "select_song" interstitial, then the selection and
//                    OnSelectSong (nothing for the current song)
// A won song shows its best rating and accuracy at the row's right end (BestRecords.h).
// A new-song badge shows once: UpdateUI consumes the name from GameConfig::listNewSongs (and tells
// the other new-song badges with UpdateListNewItemSignal). A row that
// is hidden goes back to its resting look (grey, locked, no badge, no glow). Listens to UpdateUISignal
// and OnSelectSong from Awake to OnDestroy.
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine::render {
class Material;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class SpriteEffect;

class SongItem : public engine::Cloneable<SongItem> {
 public:
  engine::Node* imgNewSong = nullptr;                         // new-song badge
  engine::Node* overlay = nullptr;                            // lock overlay; the row's second child when not wired
  engine::ui::Image* icon = nullptr;                          // the song's opponent
  std::shared_ptr<engine::render::Material> sharedMaterial;   // icon material of the selected row
  std::shared_ptr<engine::render::Material> defaultMaterial;  // icon material of the others (none: plain)
  SpriteEffect* cfx = nullptr;                                // glow behind the selected row's icon
  engine::ui::Image* image = nullptr;                         // the row's own picture, tinted by the selection
  engine::ui::Text* txtSongName = nullptr;
  engine::Node* bestMark = nullptr;  // the song's best (rating over accuracy), shown once won
  engine::ui::Text* txtBestRating = nullptr;
  engine::ui::Text* txtBestAccuracy = nullptr;
  engine::ui::Button* button = nullptr;  // runs OnClick

  static constexpr float kSelectedTint[4] = {1, 0.82f, 0, 1};
  static constexpr float kRestingTint[4] = {0.64f, 0.64f, 0.64f, 1};
  // The name: dark ink on an open row, light with a dark outline on a locked (veiled) one.
  static constexpr float kTitleInk[4] = {0.12f, 0.07f, 0.24f, 1};
  static constexpr float kLockedTitle[4] = {0.96f, 0.94f, 1, 1};

  void SetData(const std::string& songName, bool isSelecting);
  // Lock overlay from UNLOCK_SONG; the badge when the song is new (consuming the mark).
  void UpdateUI();
  void OnSelectModItem(const std::string& songName);
  // Puts the icon into the download popup (when there is an icon).
  void SetIconForPopupLoading();
  void OnClick();

  SongItem() = default;
  SongItem(const SongItem& other);
  void Awake() override;
  void OnDisable() override;
  void RemapReferences(const engine::NodeMap& map) override;

 private:
  const std::string& SongName() const;
  engine::Node* LockOverlay() const;
};
