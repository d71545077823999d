#pragma once
// What a scene will load on its first frame, read ahead while the change to it is under way: the
// pictures and characters a scene names are decoded on worker threads during the loader's wait and
// put into the built-in resources' cache, so the scene's own synchronous loads find them there and
// its first frame does not stall on the decodes; the pictures are also queued for upload, in row bands
// over the frames of the wait (engine::render::QueueUpload), so the first frame does not stall on the
// uploads either. Nothing the player sees
// changes: a picture not read ahead in time (or not named) is loaded by the scene as before, and the wait itself is not
// longer.
//
//   SceneWarmUp::Set("SelectMod", [] { return SceneWarmUp::List{{Kind::Picture, "ModBackground/Door"}}; });
//
// The read-ahead objects are held until the next change begins, so the destination's UnLoad (which
// drops what only the cache holds) cannot throw away what the scene asks for a frame later.
#include "engine/assets/Resources.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Component;
}

namespace SceneWarmUp {

using Kind = engine::assets::ResourceKind;
// Picture and Character paths, and Stage templates (the pictures of their layers); others are skipped.
using List = std::vector<std::pair<Kind, std::string>>;

// The list a scene names (asked when a change to it begins); an empty function removes it.
void Set(const std::string& sceneName, std::function<List()> list);
// Starts reading ahead for a change to `sceneName` (the owner hosts the timed sequences) and lets go
// of what the previous change read ahead. Answers how many loads were started.
int Begin(const engine::Component& owner, const std::string& sceneName);
// Objects read ahead and still held (tests).
size_t HeldCount();
// Lets go of every held object (tests).
void Release();

}  // namespace SceneWarmUp
