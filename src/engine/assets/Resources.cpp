/*
 * Turns a resource path into a loaded object: the cache is asked first, then the file is found
 * under the root, read, and remembered for the next call. A failed load answers nullptr and is not
 * remembered, so a later call tries the disk again. Stages and sprite libraries get their pictures
 * through LoadSprite, which takes a frame from a packed sheet when the sheet index names one and
 * otherwise uses the picture file. SetRoot has to come first, since an empty root finds no file.
 * The cache has no lock, so workers may decode files, but lookups and stores belong on one thread.
 */
#include "engine/assets/Resources.h"

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>

#include <array>
#include <system_error>
#include <vector>

namespace engine::assets {
namespace {

namespace fs = std::filesystem;

// 64 << 20 is 67,108,864 bytes; a document of exactly that size is still read, one byte more is
// refused.
constexpr uintmax_t kMaxDocumentBytes = 64u << 20;  // text, stage and library documents

// The order is the search order of FileOf: with both P.mp3 and P.ogg on disk, the mp3 is used. A
// kind needs at least one entry, because Resolve puts the first one in its log line.
std::vector<const char*> ExtensionsOf(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Character:
      return {".char.json"};
    case ResourceKind::Audio:
      return {".mp3", ".ogg", ".wav"};
    case ResourceKind::Text:
      return {".json", ".txt"};
    case ResourceKind::Picture:
      return {".png", ".jpg"};
    case ResourceKind::Stage:
      return {".stage.json"};
    case ResourceKind::SpriteLibrary:
      return {".lib.json"};
  }
  return {};
}

// The size is checked before reading so that an oversized file is never pulled into memory.
// Failures are logged here, so callers just return.
bool ReadDocument(const fs::path& file, std::string& text) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxDocumentBytes) {
    log::Error("built-in resource {} cannot be read{}", file.string(), ec ? "" : " (larger than 64 MiB)");
    return false;
  }
  if (!paths::ReadFile(file, text)) {
    log::Error("built-in resource {} cannot be read", file.string());
    return false;
  }
  return true;
}

// A missing field counts as success and leaves `out` at the caller's default; false means the
// field is there but is not two numbers.
bool ReadVec2(const nlohmann::json& j, const char* name, Vec2& out) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

// The kind becomes one leading digit, so the same path can be cached once per kind: picture
// "UI/Coin" is stored as "3UI/Coin", a text of that path as "2UI/Coin". A single character holds
// only ten kinds, and the digit follows the order of the enum.
std::string CacheKey(ResourceKind kind, std::string_view path) {
  std::string key(1, static_cast<char>('0' + static_cast<int>(kind)));
  key += path;
  return key;
}

}  // namespace

const char* ResourceKindName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Character:
      return "character";
    case ResourceKind::Audio:
      return "audio";
    case ResourceKind::Text:
      return "text";
    case ResourceKind::Picture:
      return "picture";
    case ResourceKind::Stage:
      return "stage template";
    case ResourceKind::SpriteLibrary:
      return "sprite library";
  }
  // Reached only by a value outside the enum, as the switch has a case for each kind.
  return "resource";
}

Resources& Resources::Instance() {
  // Built on the first call, with an empty root and an empty cache until SetRoot runs.
  static Resources resources;
  return resources;
}

void Resources::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Keys do not contain the root, so objects of the old folder would otherwise answer for the new
  // one. Callers that still hold such objects keep them alive.
  cache_.clear();
  ReadSheetIndex();
}

// Needs root_ to be set already. The old index is dropped first, so a root without a readable
// sheets.json leaves no picture mapped to a sheet.
void Resources::ReadSheetIndex() {
  sheetOf_.clear();
  if (root_.empty()) return;
  const fs::path file = root_ / "sheets.json";
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  std::string text;
  if (!ReadDocument(file, text)) return;
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next check
  // catches.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sheets") || !doc["sheets"].is_object()) {
    log::Error("sheet index {} is not an index (an object with a sheets object)", file.string());
    return;
  }
  for (const auto& [sheet, names] : doc["sheets"].items()) {
    if (!IsAllowedPath(sheet) || !names.is_array()) {
      log::Warn("sheet index {}: sheet '{}' skipped (a bad path or no list of pictures)", file.string(), sheet);
      continue;
    }
    // Entries that are not allowed paths are passed over without a log line. A picture listed in
    // two sheets ends up with the one visited last.
    for (const auto& name : names)
      if (name.is_string() && IsAllowedPath(name.get<std::string>())) sheetOf_[name.get<std::string>()] = sheet;
  }
}

std::string Resources::SheetOf(std::string_view path) const {
  const auto it = sheetOf_.find(std::string(path));
  return it == sheetOf_.end() ? std::string() : it->second;
}

// The picture goes through LoadTexture and so has its own cache entry under the sheet's path; the
// atlas is cached separately. If the XML or the picture cannot be read, neither an atlas nor a
// partial result is stored.
std::shared_ptr<const render::TextureAtlas> Resources::LoadSheet(const std::string& sheet) {
  constexpr ResourceKind kKind = ResourceKind::SpriteLibrary;  // cached apart from libraries by the key's suffix
  const std::string key = sheet + "#sheet";
  if (auto hit = Cached<const render::TextureAtlas>(kKind, key)) return hit;
  const fs::path xml = root_ / (sheet + ".xml");
  std::string text;
  if (!ReadDocument(xml, text)) return nullptr;
  auto texture = LoadTexture(sheet);
  if (!texture) return nullptr;
  std::shared_ptr<const render::TextureAtlas> atlas =
      render::TextureAtlas::ParseXml(text, std::move(texture), xml.string());
  Remember(kKind, key, atlas);
  return atlas;
}

// The cast to unsigned keeps UTF-8 names usable: byte 0xC3 is compared as 195, where a signed char
// would give -61 and be rejected as a control character.
bool Resources::IsAllowedPath(std::string_view path) {
  return paths::IsContainedPath(path, 1024,
                                [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '\\' && c != 0x7f; });
}

std::filesystem::path Resources::FileOf(std::string_view path, ResourceKind kind) const {
  if (!IsAllowedPath(path) || root_.empty()) return {};
  for (const char* ext : ExtensionsOf(kind)) {
    fs::path file = root_ / (std::string(path) + ext);
    // The error code overload does not throw; a file that cannot be examined counts as absent and
    // the next extension is tried.
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

bool Resources::Exists(std::string_view path, ResourceKind kind) const {
  // The index alone decides here; whether the sheet's own files exist is not checked, so a later
  // LoadSprite can still fail.
  if (kind == ResourceKind::Picture && sheetOf_.count(std::string(path))) return true;
  return !FileOf(path, kind).empty();
}

fs::path Resources::Resolve(std::string_view path, ResourceKind kind) const {
  // FileOf refuses such paths too, but with the same empty answer as for a missing file; testing
  // first lets the log tell the two apart.
  if (!IsAllowedPath(path)) {
    log::Error("built-in resource path '{}' is not allowed (empty, absolute, or with '.' or '..' parts)", path);
    return {};
  }
  fs::path file = FileOf(path, kind);
  if (file.empty()) {
    log::Warn("built-in {} '{}' not found ({}{} under {})", ResourceKindName(kind), path, path,
              ExtensionsOf(kind).front(), root_.empty() ? std::string("an unset root") : root_.string());
  }
  return file;
}

// The entry is stored without its type and nothing checks T, so T must be the type that was
// remembered for this kind. The const cast is there for textures, which are handed out as mutable
// although the cache stores everything as const.
template <typename T>
std::shared_ptr<T> Resources::Cached(ResourceKind kind, std::string_view path) const {
  auto it = cache_.find(CacheKey(kind, path));
  if (it == cache_.end()) return nullptr;
  return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(it->second));
}

void Resources::Remember(ResourceKind kind, std::string_view path, std::shared_ptr<const void> object) {
  // Null is not stored, which is why a failed load is tried again. An existing entry would be
  // replaced, so the Keep methods look for one first.
  if (object) cache_[CacheKey(kind, path)] = std::move(object);
}

std::shared_ptr<render::Texture> Resources::LoadTexture(std::string_view path) {
  if (auto hit = Cached<render::Texture>(ResourceKind::Picture, path)) return hit;
  fs::path file = Resolve(path, ResourceKind::Picture);
  if (file.empty()) return nullptr;
  auto texture = render::Texture::Load(file);  // logs why it failed
  Remember(ResourceKind::Picture, path, texture);
  return texture;
}

// The sprite is made anew on each call and is not cached itself, as scale and pivot may differ
// between callers; only the atlas and the texture are shared.
std::shared_ptr<const render::Sprite> Resources::LoadSprite(std::string_view path, float pixelsPerUnit, Vec2 pivot) {
  if (const std::string sheet = SheetOf(path); !sheet.empty()) {
    auto atlas = LoadSheet(sheet);
    const render::Sprite* frame = atlas ? atlas->Find(path) : nullptr;
    if (frame) {
      // The frame belongs to the atlas, so it is copied before scale and pivot are set; writing to
      // it directly would change it for other users of the sheet.
      auto sprite = std::make_shared<render::Sprite>(*frame);
      sprite->pixelsPerUnit = pixelsPerUnit;
      sprite->pivot = pivot;
      return sprite;
    }
    // Also reached when the sheet itself failed to load. The picture then falls back to a file of
    // its own path.
    log::Warn("built-in picture '{}' is not in its sheet {}", path, sheet);
  }
  auto texture = LoadTexture(path);
  if (!texture) return nullptr;
  return std::make_shared<const render::Sprite>(render::Sprite::FromTexture(std::move(texture), pixelsPerUnit, pivot));
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
  if (auto hit = Cached<const std::string>(ResourceKind::Text, path)) return hit;
  fs::path file = Resolve(path, ResourceKind::Text);
  if (file.empty()) return nullptr;
  auto text = std::make_shared<std::string>();
  if (!ReadDocument(file, *text)) return nullptr;
  std::shared_ptr<const std::string> result = std::move(text);
  Remember(ResourceKind::Text, path, result);
  return result;
}

audio::ClipPtr Resources::LoadClip(std::string_view path) {
  if (auto hit = CachedClip(path)) return hit;
  fs::path file = Resolve(path, ResourceKind::Audio);
  if (file.empty()) return nullptr;
  return KeepClip(path, audio::Clip::LoadFile(file));  // LoadFile logs why it failed
}

audio::ClipPtr Resources::CachedClip(std::string_view path) const {
  return Cached<const audio::Clip>(ResourceKind::Audio, path);
}

// With nothing cached, a null clip is answered as null, which is how LoadClip passes on a failed
// decode.
audio::ClipPtr Resources::KeepClip(std::string_view path, audio::ClipPtr clip) {
  if (auto hit = CachedClip(path)) return hit;
  Remember(ResourceKind::Audio, path, clip);
  return clip;
}

std::shared_ptr<const anim::AnimSet> Resources::LoadCharacter(std::string_view path) {
  if (auto hit = Cached<const anim::AnimSet>(ResourceKind::Character, path)) return hit;
  fs::path file = Resolve(path, ResourceKind::Character);
  if (file.empty()) return nullptr;
  auto set = anim::AnimSet::LoadCharacter(file);  // logs why it failed
  Remember(ResourceKind::Character, path, set);
  return set;
}

std::shared_ptr<render::Texture> Resources::CachedTexture(std::string_view path) const {
  return Cached<render::Texture>(ResourceKind::Picture, path);
}

std::shared_ptr<render::Texture> Resources::KeepTexture(std::string_view path,
                                                        std::shared_ptr<render::Texture> texture) {
  // An earlier entry wins and the argument is let go, so sprites made from the cached texture and
  // those made later still share one texture.
  if (auto hit = CachedTexture(path)) return hit;
  if (texture) Remember(ResourceKind::Picture, path, texture);
  return texture;
}

std::shared_ptr<const anim::AnimSet> Resources::CachedCharacter(std::string_view path) const {
  return Cached<const anim::AnimSet>(ResourceKind::Character, path);
}

std::shared_ptr<const anim::AnimSet> Resources::KeepCharacter(std::string_view path,
                                                              std::shared_ptr<const anim::AnimSet> set) {
  if (auto hit = CachedCharacter(path)) return hit;
  if (set) Remember(ResourceKind::Character, path, set);
  return set;
}

std::shared_ptr<const StageTemplate> Resources::LoadStage(std::string_view path) {
  if (auto hit = Cached<const StageTemplate>(ResourceKind::Stage, path)) return hit;
  fs::path file = Resolve(path, ResourceKind::Stage);
  std::string text;
  if (file.empty() || !ReadDocument(file, text)) return nullptr;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
    log::Error("stage template {} is not a stage (an object with a layers array)", file.string());
    return nullptr;
  }
  auto stage = std::make_shared<StageTemplate>();
  // The type of floorY has to be checked here, because value() below throws when the field exists
  // with another type.
  if (!ReadVec2(doc, "size", stage->size) || (doc.contains("floorY") && !doc["floorY"].is_number())) {
    log::Error("stage template {}: size must be [w, h] and floorY a number", file.string());
    return nullptr;
  }
  stage->floorY = doc.value("floorY", 0.0f);
  for (const auto& l : doc["layers"]) {
    StageLayer layer;
    if (!l.is_object() || !l.contains("sprite") || !l["sprite"].is_string() ||
        !ReadVec2(l, "position", layer.position) || !ReadVec2(l, "size", layer.size)) {
      // Each earlier layer was appended or ended the load, so the count so far is the index of
      // this layer: a fault in the third is reported as layer 2.
      log::Error("stage template {}: layer {} needs a sprite path, and position and size as [x, y]", file.string(),
                 stage->layers.size());
      return nullptr;
    }
    const auto name = json::OptionalField<std::string>(l, "name", "");
    if (!name) {
      log::Error("stage template {}: layer {} has a name that is not a string", file.string(), stage->layers.size());
      return nullptr;
    }
    layer.name = *name;
    layer.spritePath = l["sprite"].get<std::string>();
    // Unlike the fields above, a sortingOrder, parallax or color of the wrong type does not fail
    // the stage; the layer keeps its default.
    if (l.contains("sortingOrder") && l["sortingOrder"].is_number()) layer.sortingOrder = l["sortingOrder"].get<int>();
    if (l.contains("parallax") && l["parallax"].is_number()) layer.parallax = l["parallax"].get<float>();
    if (auto c = l.find("color"); c != l.end() && c->is_array() && c->size() == 4) {
      float v[4];
      bool ok = true;
      for (int i = 0; i < 4; ++i) {
        ok = ok && (*c)[i].is_number();
        if (ok) v[i] = (*c)[i].get<float>();
      }
      // The color is taken only when all four entries are numbers; [1, 0.5, "x", 1] stops filling
      // v at the third and leaves the default color.
      if (ok) layer.color = {v[0], v[1], v[2], v[3]};
    }
    layer.sprite = LoadSprite(layer.spritePath);
    // One missing picture fails the whole stage, so a cached template has a sprite in every layer.
    if (!layer.sprite) return nullptr;  // the picture load logged why
    stage->layers.push_back(std::move(layer));
  }
  std::shared_ptr<const StageTemplate> result = std::move(stage);
  Remember(ResourceKind::Stage, path, result);
  return result;
}

// Looser than LoadStage: malformed layers are passed over, so a file LoadStage would refuse can
// still yield paths. A picture used by two layers is listed twice.
std::vector<std::string> Resources::StagePictures(std::string_view path) const {
  std::vector<std::string> pictures;
  if (auto hit = Cached<const StageTemplate>(ResourceKind::Stage, path)) {
    for (const StageLayer& layer : hit->layers) pictures.push_back(layer.spritePath);
    return pictures;
  }
  // FileOf rather than Resolve, so a missing stage adds no log line here.
  const fs::path file = FileOf(path, ResourceKind::Stage);
  std::string text;
  if (file.empty() || !ReadDocument(file, text)) return pictures;
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) return pictures;
  for (const auto& l : doc["layers"])
    if (l.is_object() && l.contains("sprite") && l["sprite"].is_string())
      pictures.push_back(l["sprite"].get<std::string>());
  return pictures;
}

std::shared_ptr<const render::SpriteLibrary> Resources::LoadSpriteLibrary(std::string_view path) {
  if (auto hit = Cached<const render::SpriteLibrary>(ResourceKind::SpriteLibrary, path)) return hit;
  fs::path file = Resolve(path, ResourceKind::SpriteLibrary);
  std::string text;
  if (file.empty() || !ReadDocument(file, text)) return nullptr;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("categories") || !doc["categories"].is_object()) {
    log::Error("sprite library {} is not a library (an object with a categories object)", file.string());
    return nullptr;
  }
  auto library = std::make_shared<render::SpriteLibrary>();
  for (const auto& [category, labels] : doc["categories"].items()) {
    if (!labels.is_object()) continue;
    for (const auto& [label, picture] : labels.items()) {
      if (!picture.is_string()) {
        log::Warn("sprite library {}: {}/{} names no picture; skipped", file.string(), category, label);
        continue;
      }
      auto sprite = LoadSprite(picture.get<std::string>());
      // A picture that fails leaves out only its label. The library is still cached, so the gap
      // stays until the entry is dropped and the library loaded again.
      if (sprite) library->Add(category, label, *sprite);  // a missing picture logged one line
    }
  }
  std::shared_ptr<const render::SpriteLibrary> result = std::move(library);
  Remember(ResourceKind::SpriteLibrary, path, result);
  return result;
}

size_t Resources::UnloadUnused() {
  // Objects may hold others (a sprite library its sprites' textures): repeat until nothing goes.
  size_t dropped = 0;
  // Example: a library holds the only other reference to a cached texture, and the texture is
  // visited first. Pass one keeps the texture and drops the library, pass two drops the texture,
  // pass three finds nothing, and the answer is 2.
  for (bool again = true; again;) {
    again = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      // A count of one is the cache's own reference, so nobody outside loses an object.
      if (it->second.use_count() == 1) {
        it = cache_.erase(it);
        ++dropped;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

}  // namespace engine::assets
