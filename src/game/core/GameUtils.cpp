#include "game/core/GameUtils.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameConfig.h"
#include "game/core/SpriteLibraryFile.h"
#include "game/rules/ScreenMetrics.h"

#include <string>

namespace {

engine::services::Analytics& Service() { return engine::services::GetAnalytics(); }

std::function<std::shared_ptr<SpriteLibraryFile>()>& IconLoader() {
  static std::function<std::shared_ptr<SpriteLibraryFile>()> loader;
  return loader;
}
bool iconLibraryTried = false;

std::string Concat(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

}  // namespace

float GameUtils::TimeToMove = battle::kNoteTravelSec;
std::shared_ptr<SpriteLibraryFile> GameUtils::libraryAsset;

void GameUtils::LogDesignEvent(std::string_view eventName, float duration) {
  if (duration != 0.f) {
    Service().DesignEvent(eventName, duration);
  } else {
    Service().DesignEvent(eventName);
  }
}

void GameUtils::LogClickEvent(std::string_view buttonName) { LogDesignEvent(Concat("click_", buttonName)); }

void GameUtils::LogBattle(engine::services::ProgressionStatus status, std::string_view rating) {
  std::string name = Concat(GameConfig::BattleAsDad ? "play_as_dad_" : "play_as_bf_", GameConfig::GetCurrentSong());
  if (status == engine::services::ProgressionStatus::Complete) {
    name += '_';
    name += rating;
  }
  Service().ProgressionEvent(status, name);
}

// The event's item type is the itemId argument and its item id the itemType argument, as the events have
// always been sent; every caller passes the same string for both.
void GameUtils::LogSource(int amount, std::string_view itemId, std::string_view itemType) {
  Service().ResourceEvent(engine::services::ResourceFlow::Source, "Coins", amount, itemId, itemType);
}

void GameUtils::LogSink(int amount, std::string_view itemId, std::string_view itemType) {
  Service().ResourceEvent(engine::services::ResourceFlow::Sink, "Coins", amount, itemId, itemType);
}

float GameUtils::GetScreeHeight(int widthPx, int heightPx) {
  return battle::ScreenMetrics::HeightOf(static_cast<float>(widthPx), static_cast<float>(heightPx));
}

float GameUtils::ConvertHeightWithCurrentScreen(float input, int widthPx, int heightPx) {
  return input / 1920.f * GetScreeHeight(widthPx, heightPx);
}

float GameUtils::GetSpeedOnMilisecond(int widthPx, int heightPx) {
  return 2.f * GetScreeHeight(widthPx, heightPx) / (TimeToMove * 1000.f);
}

// The canvas is 1080 units wide, so its height in units stands for the pixel height scaled to a width of
// 1080: the ratio and the result are those of the pixel formula.
float GameUtils::GetScreeHeight() {
  const engine::Rect r = engine::ui::Canvas::ScreenRect();
  return battle::ScreenMetrics::HeightOf(r.w, r.h);
}

float GameUtils::ConvertHeightWithCurrentScreen(float input) { return input / 1920.f * GetScreeHeight(); }

float GameUtils::GetSpeedOnMilisecond() { return 2.f * GetScreeHeight() / (TimeToMove * 1000.f); }

std::shared_ptr<const engine::render::Sprite> GameUtils::LoadIcon(std::string_view iconName, bool isBf) {
  if (!libraryAsset && !iconLibraryTried) {
    iconLibraryTried = true;  // a missing library is reported once, not at every icon
    libraryAsset = IconLoader() ? IconLoader()() : SpriteLibraryFile::Open("icon");
    if (!libraryAsset) engine::log::Error("GameUtils: the icon library is not available; icons stay empty");
  }
  if (!libraryAsset) return nullptr;
  auto sprite = libraryAsset->Find("Icon", iconName);
  if (!sprite && isBf) sprite = libraryAsset->Find("Icon", "BF");
  return sprite;
}

void GameUtils::SetIconLibraryLoader(std::function<std::shared_ptr<SpriteLibraryFile>()> loader) {
  IconLoader() = std::move(loader);
  libraryAsset.reset();
  iconLibraryTried = false;
}
