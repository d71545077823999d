/*
 * Measures how far a player's taps fall from a metronome and offers the result as the audio
 * offset. OpenCalibration builds the canvas, the click track and the buttons around one component.
 * Begin clears the last run and starts the clip, Tap turns key and pad stamps into millisecond
 * offsets in taps_, and Update calls Finish once the beats are over. Finish derives proposed_,
 * which the accept button stores before Close destroys the canvas. running_ is set only between
 * Begin and Finish, and taps outside that span are ignored.
 */
#include "game/battle/CalibrationScreen.h"

#include "engine/audio/Clip.h"
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/core/TimingSettings.h"
#include "game/rules/Calibration.h"
#include "game/ui/KeyFocus.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace battle {

namespace {

// Four higher count-in clicks, then the beats to tap along with, then half a second of silence.
engine::audio::ClipPtr MetronomeClip() {
  constexpr int rate = 48000;
  const int beats = CalibrationScreen::kCountIn + kCalibrationBeats;
  // With 4 count-in and 16 tapped beats this is 20 * 0.5 + 0.5 = 10.5 s, or 504000 stereo frames.
  // The last click starts at 9.5 s, so each click fits inside the buffer.
  const double length = beats * CalibrationScreen::kBeatSec + 0.5;
  std::vector<float> stereo(static_cast<size_t>(length * rate) * 2, 0.f);
  for (int b = 0; b < beats; ++b) {
    const double hz = b < CalibrationScreen::kCountIn ? 2000 : 1500;
    const size_t start = static_cast<size_t>(b * CalibrationScreen::kBeatSec * rate);
    // A click lasts 1920 frames (40 ms); by then the decay, exp(-3.6), has brought it down to
    // about 3%, so it can be cut there without a loud step.
    for (int i = 0; i < rate / 25; ++i) {
      const double t = static_cast<double>(i) / rate;
      const auto v = static_cast<float>(0.6 * std::sin(2 * 3.14159265358979 * hz * t) * std::exp(-t * 90));
      stereo[(start + static_cast<size_t>(i)) * 2] = stereo[(start + static_cast<size_t>(i)) * 2 + 1] = v;
    }
  }
  return engine::audio::Clip::FromSamples("Calibration/metronome", rate, std::move(stereo));
}

std::string Signed(double ms) { return fmt::format("{:+.0f} ms", ms); }

}  // namespace

void CalibrationScreen::Start() { Begin(); }

void CalibrationScreen::Begin() {
  taps_.clear();
  proposed_.reset();
  running_ = true;
  if (keys) keys->navigate = false;
  if (accept) accept->node().SetActive(false);
  if (retry) retry->node().SetActive(false);
  if (text) text->text = "Tap along with the beat\n(any key, or the screen)\nafter the four count-in clicks";
  if (metronome) {
    // A retry has to rewind: Tap works out the beat from the clip position alone, so the first
    // count-in click must sit at time 0 again.
    metronome->Stop();
    metronome->SetTime(0);
    metronome->Play();
  }
}

void CalibrationScreen::Tap(double stamp) {
  if (!running_ || !metronome || !metronome->IsPlaying()) return;
  // Where the metronome was heard at the tap: its heard position at this frame's stamp, less the
  // time from the tap to the frame (as the battle's clock places a press).
  const double frame = engine::platform::Runtime::Instance().Time().realTime;
  // A stamp later than the frame counts as the frame itself. For example, 3.05 s heard at the
  // frame and a tap 10 ms before it give 3.04 s.
  const double heard = metronome->HeardTimeAt(frame) - std::max(0.0, frame - stamp);
  // 3.04 s rounds to beat 6, which is index 2 after the count-in, and is kept as +40 ms; a tap
  // ahead of its beat comes out negative.
  const double beat = std::round(heard / kBeatSec);
  const int index = static_cast<int>(beat) - kCountIn;
  // Drops taps nearest to a count-in click or past the last beat; with 16 beats, those from 1.75 s
  // to just under 9.75 s count.
  if (index < 0 || index >= kCalibrationBeats) return;
  taps_.push_back((heard - beat * kBeatSec) * 1000);
  if (text) text->text = fmt::format("{} / {}", taps_.size(), kCalibrationBeats);
}

void CalibrationScreen::Update() {
  // Taps are taken before the end check below, so one arriving in the closing frame still counts.
  for (const auto& e : engine::input::Input::Instance().Events())
    if (e.type == engine::input::EventType::KeyDown && e.key != "Escape") Tap(e.time);
  if (!running_ || !metronome) return;
  // 10.3 s for 20 beats: after the last countable tap (9.75 s) but before the clip runs out at
  // 10.5 s.
  const double end = (kCountIn + kCalibrationBeats) * kBeatSec + 0.3;
  if (!metronome->IsPlaying() || metronome->Time() >= end) Finish();
}

void CalibrationScreen::Finish() {
  running_ = false;
  if (keys) keys->navigate = true;
  if (metronome) metronome->Stop();
  proposed_ = CalibratedOffsetMs(taps_);
  if (retry) retry->node().SetActive(true);
  // Without a proposal the accept button stays hidden, as Begin left it, and retry is still
  // offered.
  if (proposed_) {
    if (accept) accept->node().SetActive(true);
    if (text)
      text->text = fmt::format("Your taps come {} after the beat\nProposed audio offset: {}\n(now {})",
                               Signed(*proposed_), Signed(std::round(*proposed_)), Signed(timing::AudioOffsetMs()));
  } else if (text) {
    text->text = fmt::format("Too few steady taps ({} of {})\nPlease try again", taps_.size(), kCalibrationBeats);
  }
}

void CalibrationScreen::Close() {
  if (metronome) metronome->Stop();
  // Moved to a local because the component goes with its node; after Destroy no member is touched,
  // and the callback runs last.
  auto done = std::move(onClose);
  engine::Destroy(&node());
  if (done) done();
}

CalibrationScreen* OpenCalibration(std::function<void()> onClose) {
  engine::Scene* scene = engine::SceneManager::Instance().ActiveScene();
  // Without an active scene nothing is built and onClose is not called.
  if (!scene) return nullptr;
  using engine::Vec2;
  engine::Node* root = scene->CreateRoot("CalibrationCanvas");
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = 50;
  auto* screen = root->AddComponent<CalibrationScreen>();
  screen->onClose = std::move(onClose);
  screen->metronome = root->AddComponent<engine::sound::AudioSource>();
  screen->metronome->SetClip(MetronomeClip());

  engine::Node* panel = gameui::AddStretched(root, "CalibrationPanel");
  panel->AddComponent<engine::ui::Image>()->color = {0.04f, 0.02f, 0.1f, 0.97f};
  panel->AddComponent<engine::ui::Blocker>();
  // The whole screen is a tap pad; the buttons lie above it.
  auto* pad = gameui::AddButton(panel, "CalibrationTapArea", {0.5f, 0.5f}, {1080, 1500}, {0, 100}, nullptr);
  if (auto* look = pad->node().GetComponent<engine::ui::Image>()) look->color = {1, 1, 1, 0.04f};
  // Listens to the press rather than the click, so the stamp is the moment of touch and not of
  // release.
  pad->onDown.AddListener([screen](const engine::ui::PointerEvent& e) { screen->Tap(e.time); });
  gameui::AddText(panel, "CalibrationTitle", {0.5f, 0.8f}, {900, 120}, {0, 0}, "CALIBRATION", 90);
  screen->text = gameui::AddText(panel, "CalibrationText", {0.5f, 0.55f}, {950, 420}, {0, 0}, "", 50);

  auto buttonArt = [](int w, int h) { return gameui::Picture(fmt::format("UI/Battle/Button{}x{}", w, h)); };
  screen->accept = gameui::AddButton(panel, "CalibrationAccept", {0.5f, 0.25f}, {380, 140}, {-210, 0},
                                     buttonArt(380, 140), "ACCEPT", 48);
  screen->accept->onClick.AddListener([screen] {
    // Rounds as Finish does for its text, so the stored whole milliseconds match the proposed
    // figure shown.
    if (screen->Proposed()) timing::SetAudioOffsetMs(static_cast<int>(std::lround(*screen->Proposed())));
    screen->Close();
  });
  screen->retry = gameui::AddButton(panel, "CalibrationRetry", {0.5f, 0.25f}, {380, 140}, {210, 0}, buttonArt(380, 140),
                                    "RETRY", 48);
  screen->retry->onClick.AddListener([screen] { screen->Begin(); });
  auto* close =
      gameui::AddButton(panel, "CalibrationClose", {0.5f, 0.12f}, {380, 130}, {0, 0}, buttonArt(380, 130), "CLOSE", 44);
  close->onClick.AddListener([screen] { screen->Close(); });
  screen->keys = panel->AddComponent<PopupKeys>();
  screen->keys->back = close;
  screen->keys->first = screen->accept;
  screen->keys->navigate = false;  // until the taps are in
  return screen;
}

}  // namespace battle
