/*
 * Plays the result panel as one coroutine. Show hides the counters, activates the panel and starts
 * Sequence, which rates the battle, pays the coins and then awaits CountUp for one number after
 * another before revealing the rating. The scene pointers are tested before use, so a panel that
 * lacks some of its parts still runs through to `finished`.
 */
#include "game/battle/WinCanvas.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"

#include <fmt/format.h>

#include <memory>

namespace {

void SetText(engine::ui::Text* t, std::string text) {
  if (t) t->text = std::move(text);
}

void SetShown(engine::ui::Text* t, bool shown) {
  if (t) t->node().SetActive(shown);
}

}  // namespace

void WinCanvas::Show(int32_t score, int32_t sick, int32_t good, int32_t bad, int32_t shit, int32_t miss) {
  if (countGroup) countGroup->SetActive(false);
  node().SetActive(true);
  engine::StartCoroutine(*this, Sequence(score, sick, good, bad, shit, miss));
}

engine::Color WinCanvas::BadgeColor(battle::Badge badge) const {
  switch (badge) {
    case battle::Badge::SSS:
      return sss;
    case battle::Badge::SS:
      return ss;
    case battle::Badge::S:
      return s;
    case battle::Badge::A:
      return a;
    case battle::Badge::B:
      return b;
    case battle::Badge::F:
      return f;
  }
  // A value that matches no case gets the colour of F.
  return f;
}

// Stop before Play makes the ticking begin anew for the next number instead of running on from the
// last one.
void WinCanvas::RestartTicking() {
  if (!scoreCount) return;
  scoreCount->Stop();
  scoreCount->Play();
}

engine::flow::Task WinCanvas::CountUp(engine::ui::Text* text, int32_t to, std::string_view color,
                                      std::string_view suffix) {
  // Without a text the count ends at once, so the sequence does not spend the half second on it.
  if (!text) co_return;
  auto done = std::make_shared<bool>(false);  // the tween may outlive this sequence
  const std::string c(color), sfx(suffix);
  // The running value is cut to a whole number, so 3.7 shows as 3.
  engine::ui::DOVirtual(
      0.f, static_cast<float>(to), 0.5,
      [text, c, sfx](float v) { text->text = fmt::format("<color={}>{}{}</color>", c, static_cast<int32_t>(v), sfx); })
      .SetTarget(&text->node())
      .OnComplete([done] { *done = true; });
  // A named wait: g++ 12 destroys a lambda temporary inside a co_await expression twice.
  engine::flow::Until finished([done] { return *done; });
  co_await std::move(finished);
  // Writes the exact total without the colour tag, so the number returns to the text's own colour
  // once it has settled.
  text->text = fmt::format("{}{}", to, sfx);
}

engine::flow::Task WinCanvas::Sequence(int32_t score, int32_t sick, int32_t good, int32_t bad, int32_t shit,
                                       int32_t miss) {
  co_await engine::flow::Seconds(1.1);
  if (countGroup) countGroup->SetActive(true);
  if (daResultGroup) daResultGroup->SetActive(false);

  accuracy = battle::Accuracy(score, sick, good, bad, shit, miss);
  rating = battle::RatingFor(accuracy);
  // Set after accuracy and rating are both filled in, so whoever sees it true can read them.
  rated = true;
  SetText(txtRating, std::string(rating.text));
  // The rating and the reward get their text now but stay hidden until the counting is over.
  SetShown(txtRating, false);
  GameUtils::LogBattle(engine::services::ProgressionStatus::Complete, rating.text);
  GameConfig::UpdateCoin(rating.coins, "victory");
  SetText(txtReward, std::to_string(rating.coins));
  SetShown(txtReward, false);
  if (daRatingResult) daRatingResult->color = kCountingBadge;
  for (engine::ui::Text* t : {txtSick, txtGood, txtBad, txtShit, txtMiss}) SetText(t, "0");

  if (scoreCount) scoreCount->Play();
  SetText(txtScore, "0%");
  struct Row {
    engine::ui::Text* text;
    int32_t value;
    const char* color;
  };
  // The rows count strictly in this order, as each CountUp is awaited. The restart after the last
  // row keeps the ticking going for the accuracy, hence the Stop that follows it.
  for (const Row& row : {Row{txtSick, sick, "green"}, Row{txtGood, good, "green"}, Row{txtBad, bad, "green"},
                         Row{txtShit, shit, "green"}, Row{txtMiss, miss, "red"}}) {
    co_await CountUp(row.text, row.value, row.color, "");
    RestartTicking();
  }
  co_await CountUp(txtScore, accuracy, "green", "%");
  if (scoreCount) scoreCount->Stop();
  SetText(txtScore, fmt::format("{}%", accuracy));

  SetShown(txtRating, true);
  SetShown(txtReward, true);
  // The fade is not awaited: it takes 0.5 s, so the final group appears after 0.4 s while the
  // badge is still changing colour.
  if (daRatingResult) engine::ui::DOColor(daRatingResult, BadgeColor(rating.badge), 0.5);
  co_await engine::flow::Seconds(0.4);
  if (daResultGroup) daResultGroup->SetActive(true);
  co_await engine::flow::Seconds(0.5);
  if (stamp) stamp->Play();
  // Set as soon as the stamp sound is started, without waiting for it to end, and also when there
  // is no stamp.
  finished = true;
}
