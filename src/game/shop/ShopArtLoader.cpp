/*
 * Works out which files of a cosmetic item the resource cache still lacks and has them decoded
 * before the item is shown. Prefetch makes that choice and starts the coroutine FetchFiles, which
 * loads the files on a worker and afterwards puts the results into the cache and into the map
 * behind small_. That map is shared between the component and its running fetches, and
 * SmallPicture reads from it.
 */
#include "game/shop/ShopArtLoader.h"

#include "engine/assets/Resources.h"
#include "engine/flow/Background.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Services.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

using engine::assets::ResourceKind;
using engine::assets::Resources;

// What the worker hands back, textures and sets paired with their resource paths; a file that
// fails to load has no entry, and small stays null.
struct Loaded {
  std::vector<std::pair<std::string, std::shared_ptr<engine::render::Texture>>> textures;
  std::vector<std::pair<std::string, std::shared_ptr<const engine::anim::AnimSet>>> sets;
  std::shared_ptr<engine::render::Texture> small;
};

using SmallPictures = std::map<int, std::shared_ptr<const engine::render::Sprite>>;

// Half the width and height, each pixel the mean of four (straight alpha weighted by coverage).
engine::render::Bitmap HalfSize(const engine::render::Bitmap& src) {
  // An odd last column or row is dropped: width 5 gives 2, read from columns 0 to 3. A side of 1
  // stays 1, and the clamps below then read the same pixel twice.
  engine::render::Bitmap out(std::max(1, src.width / 2), std::max(1, src.height / 2));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const auto c = src.At(std::min(src.width - 1, 2 * x + dx), std::min(src.height - 1, 2 * y + dy));
          // Weighting keeps clear pixels from tinting the result: one pixel of red 255 and alpha
          // 255 beside three of alpha 0 gives red 65025 / 255 = 255 and alpha 255 / 4 = 63.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      // Without coverage there is no colour to average, and the division would be by zero.
      if (a > 0)
        out.Set(x, y,
                {static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                 static_cast<uint8_t>(a / 4)});
    }
  return out;
}

using Files = std::vector<std::pair<std::string, std::filesystem::path>>;

// Loads the files on a worker, then caches what loaded under the resource paths (parameters are
// copied into the sequence's frame, so they live as long as it).
engine::flow::Task FetchFiles(Files pictures, Files sets, std::filesystem::path smallFile, int smallIndex,
                              std::shared_ptr<SmallPictures> small) {
  // Named first and moved into the co_await: a job built inside the co_await's own expression is a
  // temporary the compiler destroys twice.
  auto job = engine::flow::InBackground<Loaded>([pictures, sets, smallFile] {
    Loaded out;
    if (!smallFile.empty())
      if (auto full = engine::render::Bitmap::Load(smallFile))
        out.small = engine::render::Texture::FromBitmap(HalfSize(*full), smallFile.filename().string() + " (half)");
    for (const auto& [path, file] : pictures)
      if (auto t = engine::render::Texture::Load(file)) out.textures.emplace_back(path, std::move(t));
    for (const auto& [path, file] : sets)
      if (auto s = engine::anim::AnimSet::LoadCharacter(file)) out.sets.emplace_back(path, std::move(s));
    return out;
  });
  Loaded loaded = co_await std::move(job);
  auto& cache = Resources::Instance();
  // Caching starts only after the whole batch is decoded, so a background's layers arrive
  // together.
  for (auto& [path, texture] : loaded.textures) cache.KeepTexture(path, std::move(texture));
  for (auto& [path, set] : loaded.sets) cache.KeepCharacter(path, std::move(set));
  if (loaded.small)
    (*small)[smallIndex] =
        std::make_shared<const engine::render::Sprite>(engine::render::Sprite::FromTexture(std::move(loaded.small)));
}

}  // namespace

void ShopArtLoader::Start() {
  for (cosmetics::Family f : cosmetics::kFamilies) Prefetch(f, cosmetics::Equipped(f));
}

void ShopArtLoader::Prefetch(cosmetics::Family family, int index) {
  if (!cosmetics::InRange(family, index)) return;
  const std::string key = std::string(cosmetics::NameOf(family)) + std::to_string(index);
  // The key goes in before any file is looked up, so an item is tried once per loader, even if its
  // files fail.
  if (!requested_.insert(key).second) return;
  auto& res = Resources::Instance();
  if (res.Root().empty()) return;

  // Decided on the frame thread: which files, for which resource paths, are not cached yet.
  Files pictures, sets;
  std::filesystem::path smallFile;
  if (family == cosmetics::Family::Background) {
    // Asked for even when every layer is cached, because the half-size copy is kept outside the
    // cache.
    smallFile = res.FileOf(cosmetics::BackgroundPicture(index), ResourceKind::Picture);
    for (const std::string& picture : res.StagePictures(cosmetics::BackgroundStage(index)))
      if (!res.CachedTexture(picture)) pictures.emplace_back(picture, res.FileOf(picture, ResourceKind::Picture));
  } else {
    const std::string path =
        family == cosmetics::Family::Note ? cosmetics::NoteSkinSet(index) : cosmetics::EffectSet(index);
    if (!res.CachedCharacter(path)) sets.emplace_back(path, res.FileOf(path, ResourceKind::Character));
  }
  std::erase_if(pictures, [](const auto& p) { return p.second.empty(); });
  std::erase_if(sets, [](const auto& p) { return p.second.empty(); });
  if (pictures.empty() && sets.empty() && smallFile.empty()) return;

  // Passing small_ gives the fetch its own share of the map, which therefore lives as long as the
  // fetch does.
  engine::StartCoroutine(*this, FetchFiles(std::move(pictures), std::move(sets), std::move(smallFile), index, small_));
}

std::shared_ptr<const engine::render::Sprite> ShopArtLoader::SmallPicture(int index) const {
  const auto it = small_->find(index);
  return it == small_->end() ? nullptr : it->second;
}
