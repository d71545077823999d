#pragma once
// The result panel of a won battle. Show() takes the score and the five counters; 1.1 s later the
// panel rates the battle (BattleResult.h), reports it (progression Complete with the rating), pays the
// rating's coins through GameConfig::UpdateCoin with "victory" (also when they are 0), and then counts
// the numbers up one after another, 0.5 s each, with a ticking sound: SICK, GOOD, BAD, SHIT (green),
// MISS (red), the accuracy (green, with "%"); then it shows the rating and the coins, fades the badge
// to the rating's colour, shows the final group 0.4 s later and plays the stamp 0.5 s after that.
// The coins are paid before any number is shown, so leaving early loses nothing.
#include "engine/core/Math.h"
#include "engine/flow/Task.h"
#include "engine/scene/Component.h"
#include "game/rules/BattleResult.h"

#include <cstdint>
#include <string_view>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace engine::sound {
class AudioSource;
}

class WinCanvas : public engine::Component {
 public:
  // --- set up with the scene ---
  engine::ui::Text* txtReward = nullptr;  // coins won
  engine::ui::Text* txtScore = nullptr;   // accuracy
  engine::ui::Text *txtSick = nullptr, *txtGood = nullptr, *txtBad = nullptr, *txtShit = nullptr, *txtMiss = nullptr;
  engine::ui::Text* txtRating = nullptr;
  engine::ui::Image* daRatingResult = nullptr;       // the rating's badge
  engine::Node* daResultGroup = nullptr;             // shown at the end
  engine::Node* countGroup = nullptr;                // the counters
  engine::sound::AudioSource* scoreCount = nullptr;  // ticks while a number counts up
  engine::sound::AudioSource* stamp = nullptr;       // plays at the end
  engine::Color sss{1.f, 0.84f, 0.f, 1}, ss{0.95f, 0.55f, 0.1f, 1}, s{0.55f, 0.3f, 0.95f, 1}, a{0.2f, 0.7f, 0.95f, 1},
      b{0.3f, 0.8f, 0.4f, 1}, f{0.6f, 0.6f, 0.6f, 1};
  // The badge's colour while the numbers count (137 of 255 grey).
  static constexpr engine::Color kCountingBadge{137.f / 255.f, 137.f / 255.f, 137.f / 255.f, 1.f};

  // Called once at the win: shows the panel and starts the result sequence.
  void Show(int32_t score, int32_t sick, int32_t good, int32_t bad, int32_t shit, int32_t miss);

  // What the sequence worked out (after its first 1.1 s).
  int32_t accuracy = 0;
  battle::Rating rating;
  bool rated = false;
  bool finished = false;  // the stamp has played

 private:
  engine::Color BadgeColor(battle::Badge badge) const;
  engine::flow::Task Sequence(int32_t score, int32_t sick, int32_t good, int32_t bad, int32_t shit, int32_t miss);
  engine::flow::Task CountUp(engine::ui::Text* text, int32_t to, std::string_view color, std::string_view suffix);
  void RestartTicking();
};
