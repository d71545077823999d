#pragma once
// Built-in resources: files shipped with the application under one root folder, loaded by a
// resource path such as "Prefabs/Characters/BF" or "Prefabs/Musics/coward bg". A path names a
// file by its kind's extension beside the path: characters P.char.json (atlas P.xml and picture
// P.png beside it), audio P.mp3 (.ogg, .wav also read), charts and text P.json (.txt), pictures
// P.png (.jpg), stage templates P.stage.json, sprite libraries P.lib.json.
//
// The application sets the root once (SetRoot) before scenes load. Loads are synchronous and on
// the frame thread (audio may be decoded off it: CachedClip, KeepClip); a loaded object is
// cached by path, so a second load is free, until UnloadUnused() drops every cached object
// nobody else holds any more. A path that is absolute, climbs with "..", or names nothing
// answers nullptr with one log line naming it.
//
// Pictures may also be packed into sheets: a file "sheets.json" under the root,
// {"sheets": {"UI/Sheets/Hub": ["UI/Coin", ...]}}, names for each sheet (an XML atlas and its
// picture, "UI/Sheets/Hub.xml" / ".png") the picture paths its frames stand for. LoadSprite and
// Exists answer such a path from its sheet (the sprite shares the sheet's texture, so pictures of
// one sheet draw together); a file of the same path is then not read.
#include "engine/anim/Animator.h"
#include "engine/assets/StageTemplate.h"
#include "engine/audio/Clip.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

namespace engine::assets {

enum class ResourceKind { Character, Audio, Text, Picture, Stage, SpriteLibrary };

const char* ResourceKindName(ResourceKind kind);

class Resources {
 public:
  // The process-wide resources (the game's loaders use this one).
  static Resources& Instance();

  // The folder resource paths are read under (the generated content's builtin/, or the one
  // installed beside the executable). Clears the cache.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }

  // True when a file of that kind exists for the path (no log line either way).
  bool Exists(std::string_view path, ResourceKind kind) const;
  // The file a path names for a kind (the first of the kind's extensions that exists); empty when
  // none exists or the path is not allowed.
  std::filesystem::path FileOf(std::string_view path, ResourceKind kind) const;
  // Relative, '/'-separated, no empty, "." or ".." parts, no backslash or control characters.
  static bool IsAllowedPath(std::string_view path);

  std::shared_ptr<render::Texture> LoadTexture(std::string_view path);
  // The whole picture as one sprite (pivot in the middle unless given), or its frame in a sheet.
  std::shared_ptr<const render::Sprite> LoadSprite(std::string_view path, float pixelsPerUnit = 100,
                                                   Vec2 pivot = {0.5f, 0.5f});
  // Charts, configuration and other text documents, as they are on disk.
  std::shared_ptr<const std::string> LoadText(std::string_view path);
  // Decoded audio; the clip is named after the file ("coward bg").
  audio::ClipPtr LoadClip(std::string_view path);
  // LoadClip in two halves around a decode off the frame thread (Clip::LoadFile of FileOf):
  // the clip cached for the path (nullptr when none), then KeepClip to cache the decoded clip.
  // KeepClip answers the clip now cached for the path: one decoded meanwhile by another load
  // stays, so a path keeps one clip.
  audio::ClipPtr CachedClip(std::string_view path) const;
  audio::ClipPtr KeepClip(std::string_view path, audio::ClipPtr clip);
  // A character description with its atlas and picture (AnimSet::LoadCharacter).
  std::shared_ptr<const anim::AnimSet> LoadCharacter(std::string_view path);
  // LoadTexture and LoadCharacter in two halves around a load off the frame thread, as for clips
  // (Texture::Load or AnimSet::LoadCharacter of FileOf on a worker): what is cached for the path
  // (nullptr when nothing), then Keep to cache the loaded object; Keep answers the object now cached.
  std::shared_ptr<render::Texture> CachedTexture(std::string_view path) const;
  std::shared_ptr<render::Texture> KeepTexture(std::string_view path, std::shared_ptr<render::Texture> texture);
  std::shared_ptr<const anim::AnimSet> CachedCharacter(std::string_view path) const;
  std::shared_ptr<const anim::AnimSet> KeepCharacter(std::string_view path, std::shared_ptr<const anim::AnimSet> set);
  // A stage template with the sprites of its layers.
  std::shared_ptr<const StageTemplate> LoadStage(std::string_view path);
  // The picture paths of a stage template's layers, read from its file without loading them (the
  // template's own when it is cached); empty when it is missing or not a stage. Quiet: for read-ahead.
  std::vector<std::string> StagePictures(std::string_view path) const;
  // A sprite library: {"categories": {category: {label: picture path}}}.
  std::shared_ptr<const render::SpriteLibrary> LoadSpriteLibrary(std::string_view path);

  // Drops cached objects held only by the cache; answers how many went.
  size_t UnloadUnused();
  // Objects currently cached.
  size_t CachedCount() const { return cache_.size(); }
  // The sheet a picture path is packed into ("UI/Sheets/Hub"); empty when none.
  std::string SheetOf(std::string_view path) const;

 private:
  // The file to load, or empty after one log line.
  std::filesystem::path Resolve(std::string_view path, ResourceKind kind) const;
  template <typename T>
  std::shared_ptr<T> Cached(ResourceKind kind, std::string_view path) const;
  void Remember(ResourceKind kind, std::string_view path, std::shared_ptr<const void> object);
  void ReadSheetIndex();
  std::shared_ptr<const render::TextureAtlas> LoadSheet(const std::string& sheet);

  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<const void>> cache_;  // by kind + path
  std::unordered_map<std::string, std::string> sheetOf_;                // picture path -> sheet
};

}  // namespace engine::assets
