/*
 * Reads a scene's pictures and characters in the background before the scene itself asks for them.
 * Begin drops the previous change's holdings, expands the registered list, takes cached items at
 * once and starts a coroutine for each remaining file it can find. A finished read goes into
 * Resources, is queued for upload and is held until the next Release. The lists, the held items
 * and the generation number are process-wide, and the number ties a read to the change that began
 * it.
 */
#include "game/startup/SceneWarmUp.h"

#include "engine/anim/Animator.h"
#include "engine/flow/Background.h"
#include "engine/render/Texture.h"
#include "engine/scene/Services.h"

#include <map>
#include <set>

namespace SceneWarmUp {
namespace {

using engine::assets::Resources;

std::map<std::string, std::function<List()>>& Lists() {
  static std::map<std::string, std::function<List()>> lists;
  return lists;
}

// Untyped shared pointers, so textures and animation sets can be kept alive in one list.
std::vector<std::shared_ptr<const void>>& Held() {
  static std::vector<std::shared_ptr<const void>> held;
  return held;
}

// Which change the loads belong to: a load finishing after the next change began keeps nothing.
int& Generation() {
  static int generation = 0;
  return generation;
}

engine::flow::Task ReadPicture(std::string path, std::filesystem::path file, int generation) {
  // Named before the wait: g++ 12 destroys copies inside a co_await temporary twice.
  engine::flow::InBackground<std::shared_ptr<engine::render::Texture>> load(
      [file] { return engine::render::Texture::Load(file); });
  std::shared_ptr<engine::render::Texture> texture = co_await std::move(load);
  // If one Begin took number 1 and a later one moved it to 2, the first change's read resumes with
  // 1 and is dropped.
  if (!texture || generation != Generation()) co_return;
  // The pointer KeepTexture returns is the one uploaded and held, not the one just read.
  std::shared_ptr<engine::render::Texture> kept = Resources::Instance().KeepTexture(path, std::move(texture));
  engine::render::QueueUpload(kept);
  Held().push_back(std::move(kept));
}

engine::flow::Task ReadCharacter(std::string path, std::filesystem::path file, int generation) {
  engine::flow::InBackground<std::shared_ptr<const engine::anim::AnimSet>> load(
      [file] { return engine::anim::AnimSet::LoadCharacter(file); });
  std::shared_ptr<const engine::anim::AnimSet> set = co_await std::move(load);
  if (!set || generation != Generation()) co_return;
  std::shared_ptr<const engine::anim::AnimSet> kept = Resources::Instance().KeepCharacter(path, std::move(set));
  if (kept && kept->atlas) engine::render::QueueUpload(kept->atlas->GetTexture());
  Held().push_back(std::move(kept));
}

}  // namespace

// An empty function removes the scene's entry, and Begin then answers 0 for it.
void Set(const std::string& sceneName, std::function<List()> list) {
  if (list) Lists()[sceneName] = std::move(list);
  else Lists().erase(sceneName);
}

int Begin(const engine::Component& owner, const std::string& sceneName) {
  Release();
  // Read after Release has raised it; taken earlier, each read would look outdated and be thrown
  // away.
  const int generation = Generation();
  auto it = Lists().find(sceneName);
  if (it == Lists().end()) return 0;
  Resources& resources = Resources::Instance();
  std::set<std::string> started;
  int count = 0;
  List list;
  for (auto& [kind, named] : it->second()) {
    if (kind != Kind::Stage) list.emplace_back(kind, std::move(named));
    else  // a stage: the pictures of its layers
      for (std::string& picture : resources.StagePictures(named)) list.emplace_back(Kind::Picture, std::move(picture));
  }
  for (auto& [kind, named] : list) {
    std::string path = named;
    if (kind == Kind::Picture) {
      // A picture packed into a sheet is read through its sheet's picture.
      if (std::string sheet = resources.SheetOf(path); !sheet.empty()) path = std::move(sheet);
      // Two pictures on one sheet become one path here, so the sheet is read once. The p: and c:
      // prefixes keep a picture and a character of the same path apart.
      if (!started.insert("p:" + path).second) continue;
      if (auto hit = resources.CachedTexture(path)) {  // loaded before (perhaps never drawn yet)
        engine::render::QueueUpload(hit);
        Held().push_back(std::move(hit));
        continue;
      }
      std::filesystem::path file = resources.FileOf(path, Kind::Picture);
      if (file.empty()) continue;  // the scene's own load tells what is missing
      engine::StartCoroutine(owner, ReadPicture(std::move(path), std::move(file), generation));
      // Counts reads started; cached and missing items are left out.
      ++count;
    } else if (kind == Kind::Character) {
      if (!started.insert("c:" + path).second) continue;
      if (auto hit = resources.CachedCharacter(path)) {
        if (hit->atlas) engine::render::QueueUpload(hit->atlas->GetTexture());
        Held().push_back(std::move(hit));
        continue;
      }
      std::filesystem::path file = resources.FileOf(path, Kind::Character);
      if (file.empty()) continue;
      engine::StartCoroutine(owner, ReadCharacter(std::move(path), std::move(file), generation));
      ++count;
    }
  }
  return count;
}

size_t HeldCount() { return Held().size(); }

void Release() {
  ++Generation();
  Held().clear();
}

}  // namespace SceneWarmUp
