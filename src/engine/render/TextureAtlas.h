#pragma once
// Texture atlases: one texture and its named frames, read from the XML atlas format that sprite
// packing tools write:
//   <TextureAtlas imagePath="bf.png">
//     <SubTexture name="idle0000" x="0" y="0" width="90" height="120"
//                 frameX="-4" frameY="-2" frameWidth="100" frameHeight="130" [rotated="true"]/>
// x/y/width/height is the stored rectangle (turned 90 degrees clockwise when rotated); a negative
// frameX/frameY is the trim: the content starts that far inside the untrimmed frame.
// Frames are looked up by name, or as an animation by prefix ("idle" -> idle0000, idle0001, ...).
#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::render {

class TextureAtlas {
 public:
  // Reads the XML file and the image it names (beside the XML file). nullptr and one log line
  // when either is missing or unreadable; frames with bad attributes are skipped (one warning).
  static std::shared_ptr<TextureAtlas> LoadXml(const std::filesystem::path& xmlPath, float pixelsPerUnit = 100,
                                               Vec2 pivot = {0.5f, 0.5f});
  // The same, with the image found through `resolveImage` (an image it refuses is an error).
  static std::shared_ptr<TextureAtlas> LoadXml(const std::filesystem::path& xmlPath,
                                               const paths::FileResolver& resolveImage, float pixelsPerUnit = 100,
                                               Vec2 pivot = {0.5f, 0.5f});
  // Parses XML text against a texture already loaded (imagePath is not read).
  static std::shared_ptr<TextureAtlas> ParseXml(std::string_view xml, std::shared_ptr<Texture> texture,
                                                std::string_view nameForLog, float pixelsPerUnit = 100,
                                                Vec2 pivot = {0.5f, 0.5f});

  // The frame of that name; nullptr when absent.
  const Sprite* Find(std::string_view name) const;
  // Frames named prefix + digits ("idle" -> "idle0000", "idle12"), ordered by that number.
  std::vector<const Sprite*> FramesWithPrefix(std::string_view prefix) const;
  // Every frame, in file order.
  const std::vector<Sprite>& Frames() const { return frames_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
  std::vector<Sprite> frames_;  // never resized after loading: pointers into it stay valid
  std::unordered_map<std::string, size_t> byName_;
};

}  // namespace engine::render
