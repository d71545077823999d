/*
 * Turns an XML sheet description into sprites that share one texture. LoadXml reads the file,
 * parses it to find the image and loads that, then hands the same text to ParseXml, which parses
 * it again and builds the frames; ParseXml therefore also works alone with a texture made
 * elsewhere. Frames are stored in document order, and byName_ holds their positions in that list,
 * so the two must grow together. A failure of the file or image answers nullptr, while a bad frame
 * is skipped and counted.
 */
#include "engine/render/TextureAtlas.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::render {
namespace {

// A numeric attribute; false when absent or not a number.
bool NumberAttr(const pugi::xml_node& node, const char* name, float& out) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return false;
  const char* text = a.value();
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // The number must fill the whole value: "12px" and "" are refused, and so are "inf" and "nan",
  // which strtod accepts. On failure out keeps its value, so a caller's default stands.
  if (end == text || *end != '\0' || !std::isfinite(v)) return false;
  out = float(v);
  return true;
}

// Fills `s` from one SubTexture; answers an empty string or the reason the frame is unusable.
std::string ReadFrame(const pugi::xml_node& node, const Texture& texture, Sprite& s) {
  s.name = node.attribute("name").value();
  if (s.name.empty()) return "no name";
  Rect r;
  if (!NumberAttr(node, "x", r.x) || !NumberAttr(node, "y", r.y) || !NumberAttr(node, "width", r.w) ||
      !NumberAttr(node, "height", r.h))
    return "x, y, width or height missing or not a number";
  if (r.w <= 0 || r.h <= 0) return "empty rectangle";
  // Touching the edge is allowed: in an image 128 wide, x 96 with width 32 passes and x 97 does
  // not.
  if (r.x < 0 || r.y < 0 || r.x + r.w > float(texture.Width()) || r.y + r.h > float(texture.Height()))
    return "rectangle outside the image";
  s.pixelRect = r;
  s.rotated = node.attribute("rotated").as_bool(false);
  float fx = 0, fy = 0, fw = 0, fh = 0;
  // Both sizes must be present and positive; otherwise frameSize stays {0, 0} and the content
  // counts as the whole frame.
  bool hasFrame = NumberAttr(node, "frameWidth", fw) && NumberAttr(node, "frameHeight", fh) && fw > 0 && fh > 0;
  if (hasFrame) {
    // The results are ignored on purpose: a missing offset stays 0.
    NumberAttr(node, "frameX", fx);
    NumberAttr(node, "frameY", fy);
    s.frameSize = {fw, fh};
    // The file gives the frame's corner as seen from the content, the sprite the content's corner
    // as seen from the frame, hence the sign change: frameX -4 becomes a trim offset of 4.
    s.trimOffset = {-fx, -fy};
  }
  return {};
}

}  // namespace

std::shared_ptr<TextureAtlas> TextureAtlas::LoadXml(const std::filesystem::path& xmlPath, float pixelsPerUnit,
                                                    Vec2 pivot) {
  // Relative image names are resolved against the folder of the XML file.
  return LoadXml(xmlPath, paths::InsideFolder(xmlPath.parent_path()), pixelsPerUnit, pivot);
}

std::shared_ptr<TextureAtlas> TextureAtlas::LoadXml(const std::filesystem::path& xmlPath,
                                                    const paths::FileResolver& resolveImage, float pixelsPerUnit,
                                                    Vec2 pivot) {
  std::string xml;
  if (!paths::ReadFile(xmlPath, xml)) {
    log::Error("atlas {} cannot be read", xmlPath.string());
    return nullptr;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  pugi::xml_node root = doc.child("TextureAtlas");
  // Well-formed XML with another root element fails here too, with its own message.
  if (!parsed || !root) {
    log::Error("atlas {} is not a texture atlas: {}", xmlPath.string(),
               parsed ? "no TextureAtlas element" : parsed.description());
    return nullptr;
  }
  std::string imagePath = root.attribute("imagePath").value();
  if (imagePath.empty()) {
    log::Error("atlas {} names no imagePath", xmlPath.string());
    return nullptr;
  }
  const std::filesystem::path image = resolveImage(imagePath);
  // An empty path is how the resolver refuses a name.
  if (image.empty()) {
    log::Error("atlas {}: imagePath '{}' is not a file of its own set (a relative name beside the atlas)",
               xmlPath.string(), imagePath);
    return nullptr;
  }
  std::shared_ptr<Texture> texture = Texture::Load(image);
  if (!texture) return nullptr;  // Texture::Load logged the reason
  return ParseXml(xml, std::move(texture), xmlPath.string(), pixelsPerUnit, pivot);
}

std::shared_ptr<TextureAtlas> TextureAtlas::ParseXml(std::string_view xml, std::shared_ptr<Texture> texture,
                                                     std::string_view nameForLog, float pixelsPerUnit, Vec2 pivot) {
  if (!texture) {
    log::Error("atlas {} has no texture", nameForLog);
    return nullptr;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  pugi::xml_node root = doc.child("TextureAtlas");
  if (!parsed || !root) {
    log::Error("atlas {} is not a texture atlas: {}", nameForLog,
               parsed ? "no TextureAtlas element" : parsed.description());
    return nullptr;
  }
  auto atlas = std::make_shared<TextureAtlas>();
  atlas->texture_ = std::move(texture);
  int skipped = 0;
  std::string firstProblem;
  for (pugi::xml_node node : root.children("SubTexture")) {
    Sprite s;
    s.texture = atlas->texture_;
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    std::string problem = ReadFrame(node, *atlas->texture_, s);
    // The first usable frame keeps a name. A frame skipped for another reason does not claim its
    // name, so a later good one can still take it.
    if (problem.empty() && atlas->byName_.count(s.name)) problem = "duplicate name";
    if (!problem.empty()) {
      // Only the first problem is kept, so a badly damaged sheet logs one line with a count, not
      // one per frame.
      if (skipped++ == 0) firstProblem = fmt::format("'{}': {}", node.attribute("name").value(), problem);
      continue;
    }
    // The name is filed before the move below empties s, while size() is still the index the frame
    // is about to get. An index also stays right if the list moves its elements as it grows.
    atlas->byName_.emplace(s.name, atlas->frames_.size());
    atlas->frames_.push_back(std::move(s));
  }
  if (skipped > 0) log::Warn("atlas {}: {} frame(s) skipped, first {}", nameForLog, skipped, firstProblem);
  // An atlas whose frames were all skipped is still returned, just empty.
  return atlas;
}

const Sprite* TextureAtlas::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &frames_[it->second];
}

std::vector<const Sprite*> TextureAtlas::FramesWithPrefix(std::string_view prefix) const {
  std::vector<std::pair<long long, const Sprite*>> found;
  for (const Sprite& s : frames_) {
    std::string_view name = s.name;
    if (name.size() < prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    std::string_view rest = name.substr(prefix.size());
    // Only digits may follow the prefix: "walk_" accepts "walk_1" but not "walk_fast". The bare
    // prefix passes as well, since all_of holds for an empty range.
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    // The bare name gets -1 and so comes before number 0. Digits too long for a long long saturate
    // at its maximum.
    long long number = rest.empty() ? -1 : std::strtoll(std::string(rest).c_str(), nullptr, 10);
    found.emplace_back(number, &s);
  }
  // Sorting by value puts "walk_2" before "walk_10", which name order would not. Equal numbers
  // such as "1" and "01" keep their document order.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Sprite*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace engine::render
