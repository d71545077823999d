/*
 * Runs a wave of copies that appear, sing and vanish at random moments, then moves to the next
 * count by itself. Each copy's controller sits on the anchor, apart from the node it shows and
 * hides, so it can go on counting while the copy is inactive. The scene works out one spread per
 * load, gives the items random delays within it, and schedules the next load on a timer that a
 * replay or a count key cancels.
 */
#include "game/capture/VideoCapXXDelay.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "game/battle/AnimCharacter.h"
#include "game/capture/CaptureNames.h"
#include "game/capture/CaptureStage.h"
#include "game/capture/VideoCapCrowd.h"
#include "game/core/GameConfig.h"
#include "game/framework/Audio.h"

// --- VideoCapXXDelayItemController ----------------------------------------------------------------

void VideoCapXXDelayItemController::Play(float delaySec, double spreadSec) {
  spread_ = spreadSec;
  hideIn_ = -1;
  if (view) view->SetActive(false);
  // A negative showIn_ means nothing is waiting, so a delay below 0 is raised to 0 to keep the
  // show from being lost.
  showIn_ = std::max(0.f, delaySec);
}

bool VideoCapXXDelayItemController::Shown() const { return view && view->ActiveInHierarchy(); }

void VideoCapXXDelayItemController::Update() {
  const float dt = engine::DeltaTime();
  if (showIn_ >= 0) {
    showIn_ -= dt;
    if (showIn_ < 0) {
      // The singer and its source sit on the view's node, so the node is made active before Sing()
      // starts them.
      if (view) view->SetActive(true);
      if (singer) singer->Sing(phrase.start, phrase.end);
      // The hide counts from this frame; the part of the frame already past the delay counts too.
      hideIn_ = static_cast<float>(phrase.Length() + spread_) + showIn_;
      // With a 2 s phrase, a spread of 3 and a frame that overran the delay by 0.01 s, hideIn_ is
      // now 4.99.
      showIn_ = -1;
    }
    return;
  }
  if (hideIn_ >= 0) {
    hideIn_ -= dt;
    if (hideIn_ < 0) {
      hideIn_ = -1;
      if (singer) singer->Stop();
      if (view) view->SetActive(false);
    }
  }
}

// --- VideoCapXXDelay ------------------------------------------------------------------------------

void VideoCapXXDelay::Start() {
  capture::LoadContent(LifeToken(), [this](capture::Content c) {
    content = std::move(c);
    auto phraseNotes = std::make_shared<const std::vector<Note>>(capture::OpeningPhrase(content.song.dadNotes, 2.0));
    phrase = capture::PhraseSpan(*phraseNotes);
    spread = capture::SpreadDelaySec(number, phrase.Length());
    const engine::Rect world = capture::VisibleWorld();
    const engine::Rect area{world.x + world.w * 0.02f, world.y + world.h * 0.04f, world.w * 0.96f, world.h * 0.88f};
    const capture::CrowdLayout layout = capture::LayoutCrowd(number, area);
    const engine::Vec2 fit{layout.cell.x * 0.98f, layout.cell.y * 0.98f};
    for (size_t i = 0; i < layout.anchors.size() && crowd; ++i) {
      engine::Node* anchor = crowd->AddChild(engine::Node::Create(capturenames::kCopy + std::to_string(i)));
      anchor->localPosition = {layout.anchors[i].x, layout.anchors[i].y, 0};
      if (!content.dad) continue;
      AnimCharacter* character = capture::PlaceCopy(*anchor, *content.dad, fit);
      auto* source = character->node().AddComponent<engine::sound::AudioSource>(Vask::Audio::kMusicOutput);
      source->SetClip(content.voice);
      auto* singer = character->node().AddComponent<CaptureSinger>();
      singer->character = character;
      singer->source = source;
      singer->notes = phraseNotes;
      auto* item = anchor->AddComponent<VideoCapXXDelayItemController>();
      item->singer = singer;
      item->view = &character->node();
      item->phrase = phrase;
      character->node().SetActive(false);
      items.push_back(item);
    }
    loaded = true;
    capture::HideLoading();
    Play();
  });
}

void VideoCapXXDelay::Play() {
  // Without a phrase to sing (content missing) nothing plays and nothing moves on by itself.
  if (items.empty() || phrase.Length() <= 0) return;
  // Passing the spread as well holds the early copies until the late ones have sung: with a spread
  // of 3 and a 2 s phrase, all are due by 3 s and none hides before 5 s.
  for (VideoCapXXDelayItemController* item : items)
    item->Play(capture::RandomRange(0, static_cast<float>(spread)), spread);
  // A replay drops the step scheduled by the earlier play, which would otherwise cut the new one
  // short.
  engine::StopCoroutine(next_);
  // With a spread of 3 the next count comes after 7 s.
  next_ = engine::Invoke(*this, spread * 2 + 1, [this] { NextCount(); });
}

void VideoCapXXDelay::NextCount() {
  engine::StopCoroutine(next_);
  if (number >= 1600) {
    const std::string song = GameConfig::ParseSongname(GameConfig::GetCurrentSong());
    if (song == "z" || capture::AtCatalogEnd()) {
      capture::QuitApplication();
      return;
    }
    GameConfig::Next();
  }
  // Below 1,600 only the count changes and the song stays; from 1,600 Next() has already chosen
  // the song that the restarted count will use.
  number = capture::NextCountDelay(number);
  capture::LoadScene(capturenames::kVideoCapXXDelay);
}

void VideoCapXXDelay::Update() {
  if (capture::SongKeys(capturenames::kVideoCapXXDelay)) return;
  auto& input = engine::input::Input::Instance();
  if (input.GetKeyDown("X") || input.GetKeyDown("Space")) {
    // The count moves on; only the automatic step at the end of 1,600 changes the song.
    engine::StopCoroutine(next_);
    number = capture::NextCountDelay(number);
    capture::LoadScene(capturenames::kVideoCapXXDelay);
    return;
  }
  if (loaded && input.GetKeyDown("B")) Play();
}
