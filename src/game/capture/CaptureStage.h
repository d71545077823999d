#pragma once
// What every recording scene shares: the world camera at 100 canvas units a world unit, the visible
// world rectangle, copies of a character template placed in cells, the song keys K / L (previous /
// next song, then the scene loads again) and the end of a scene's loading overlay.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

class AnimCharacter;

namespace capture {

inline constexpr float kUnitPx = 100;  // canvas units per world unit

// Keeps the world camera's height on the window's (one world unit per 100 canvas units).
class CaptureCamera : public engine::Component {
 public:
  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

// The world rectangle the window shows (camera at the origin).
engine::Rect VisibleWorld();

// A copy of `tmpl` under `anchor`, singing through an AnimCharacter: the anchor is scaled so the
// character's first frame fits `cell` (world units) and the copy is centred on it. The driver plays
// the root's animator, or the first one inside for a rig whose animator sits on a child.
AnimCharacter* PlaceCopy(engine::Node& anchor, const engine::Node& tmpl, engine::Vec2 cell);

// Loads `scene` again (through the scene loader, without an advertisement); the first call wins.
void LoadScene(const std::string& scene);
// K / L: GameConfig::Prev() / Next() and `scene` again. True when a key was taken.
bool SongKeys(const std::string& scene);
// The loading overlay of the change that opened the scene goes away.
void HideLoading();
// The last song of the catalog is playing (GameConfig::Next would wrap to the first).
bool AtCatalogEnd();
// Ends the application (the recording is over).
void QuitApplication();

}  // namespace capture
