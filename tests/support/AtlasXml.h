#pragma once
// Writes XML texture atlases (<TextureAtlas imagePath=...> with one <SubTexture> per frame, the form
// the packer writes and the game reads) for tests that make pictures of their own.
//
//   testsupport::AtlasXml("BF.png", testsupport::FramesInARow({{"idle", 2}, {"left", 1}}, 16, 16))
//   testsupport::AtlasXml("a.png", testsupport::FramesInAGrid("f", 16, 4, 64))
#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct AtlasFrame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

inline std::string AtlasXml(const std::string& imagePath, const std::vector<AtlasFrame>& frames) {
  std::string xml = fmt::format("<TextureAtlas imagePath=\"{}\">\n", imagePath);
  for (const AtlasFrame& f : frames)
    xml += fmt::format("  <SubTexture name=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>\n", f.name, f.x, f.y,
                       f.width, f.height);
  return xml + "</TextureAtlas>\n";
}

// Each state's frames (named <state>0000, <state>0001, ...), `width` x `height`, left to right in
// one row from x = 0, the states in order.
inline std::vector<AtlasFrame> FramesInARow(const std::vector<std::pair<std::string, int>>& states, int width,
                                            int height) {
  std::vector<AtlasFrame> frames;
  int x = 0;
  for (const auto& [state, count] : states)
    for (int i = 0; i < count; ++i, x += width)
      frames.push_back({fmt::format("{}{:04}", state, i), x, 0, width, height});
  return frames;
}

// `count` square frames of `size` (named <prefix>0, <prefix>1, ...), `perRow` to a row, row by row.
inline std::vector<AtlasFrame> FramesInAGrid(const std::string& prefix, int count, int perRow, int size) {
  std::vector<AtlasFrame> frames;
  for (int i = 0; i < count; ++i)
    frames.push_back({prefix + std::to_string(i), (i % perRow) * size, (i / perRow) * size, size, size});
  return frames;
}

}  // namespace testsupport
