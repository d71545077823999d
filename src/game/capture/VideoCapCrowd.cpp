/*
 * Fills a scene with copies of one character that sing the same notes, each from its own audio
 * source on the shared vocal clip. Start() builds the copies once the content has loaded, then
 * calls hooks through which the derived scenes choose the count, the notes, the volume and the
 * moment to sing. A copy takes its poses from its own source's clock, so mouth and sound stay
 * together however far the copies are offset. Where the count varies it is static: a scene stores
 * the next number and loads itself again.
 */
#include "game/capture/VideoCapCrowd.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "game/battle/AnimCharacter.h"
#include "game/capture/CaptureNames.h"
#include "game/capture/CaptureRules.h"
#include "game/capture/CaptureStage.h"
#include "game/core/GameConfig.h"
#include "game/framework/Audio.h"
#include "game/playground/ColourEffects.h"

#include <algorithm>

// --- CaptureSinger --------------------------------------------------------------------------------

void CaptureSinger::Sing(double fromSec, double untilSec, float delaySec) {
  // Clearing the old run first keeps a copy restarted mid-phrase quiet through its new delay
  // instead of singing on.
  from_ = fromSec;
  until_ = untilSec;
  singing_ = false;
  if (source) source->Pause();
  if (delaySec > 0) delay_ = delaySec;
  else Begin();
}

void CaptureSinger::Begin() {
  delay_ = -1;
  next_ = 0;
  // A copy that starts inside a note (a start shifted past it) sings it at once.
  if (notes)
    while (next_ < notes->size() && (*notes)[next_].time + (*notes)[next_].length <= from_) ++next_;
  if (source) {
    source->SetTime(from_);
    source->Play();
  }
  // A source that did not start leaves the copy done at once, so AllDone() does not wait for it.
  // It also means singing_ is set only when there is a source, which Update() relies on.
  singing_ = source && source->IsPlaying();
  if (!singing_ && character) character->Play("idle", false);
}

void CaptureSinger::Stop() {
  delay_ = -1;
  singing_ = false;
  if (source) source->Pause();
  if (character) character->Play("idle", false);
}

void CaptureSinger::Update() {
  if (delay_ >= 0) {
    delay_ -= engine::DeltaTime();
    // Begin() puts delay_ back to -1, so the countdown fires once and the first note can still be
    // sung in this frame.
    if (delay_ <= 0) Begin();
  }
  if (!singing_) return;
  const double heard = source->Time();
  if (notes)
    while (next_ < notes->size() && (*notes)[next_].time <= heard) {
      // One frame may pass several notes: with notes at 10.0 and 10.1 and the clock moving from
      // 9.95 to 10.12, both play here in order and the later one sets the pose.
      if (character) character->Play(std::to_string((*notes)[next_].direct), false);
      ++next_;
    }
  // The source can also stop before until_, and that ends the singing too. Unlike Stop(), this
  // leaves the character in its last pose.
  if (heard >= until_ || !source->IsPlaying()) {
    source->Pause();
    singing_ = false;
  }
}

// --- VideoCapCrowd --------------------------------------------------------------------------------

std::vector<Note> VideoCapCrowd::PickNotes() const { return capture::Flatten(content.song.dadNotes, 10); }

void VideoCapCrowd::Start() {
  capture::LoadContent(LifeToken(), [this](capture::Content c) {
    content = std::move(c);
    notes = std::make_shared<const std::vector<Note>>(PickNotes());
    const engine::Rect world = capture::VisibleWorld();
    const engine::Rect area{world.x + world.w * 0.03f, world.y + world.h * 0.05f, world.w * 0.94f, world.h * 0.85f};
    const capture::CrowdLayout layout = capture::LayoutCrowd(Count(), area);
    const engine::Vec2 fit{layout.cell.x * 0.95f, layout.cell.y * 0.95f};
    singers.clear();
    for (size_t i = 0; i < layout.anchors.size() && crowd; ++i) {
      engine::Node* anchor = crowd->AddChild(engine::Node::Create(capturenames::kCopy + std::to_string(i)));
      anchor->localPosition = {layout.anchors[i].x, layout.anchors[i].y, 0};
      // Without a character the anchor stays empty and no singer is added, but the rest of the
      // callback still runs, so the scene answers its keys.
      if (!content.dad) continue;
      AnimCharacter* character = capture::PlaceCopy(*anchor, *content.dad, fit);
      auto* source = character->node().AddComponent<engine::sound::AudioSource>(Vask::Audio::kMusicOutput);
      source->SetClip(content.voice);
      source->SetVolume(Volume());
      auto* singer = character->node().AddComponent<CaptureSinger>();
      singer->character = character;
      singer->source = source;
      singer->notes = notes;
      singers.push_back(singer);
    }
    loaded = true;
    engine::log::Info("capture: {} with {} cop{} of {} singing {} notes of {}", SceneName(), singers.size(),
                      singers.size() == 1 ? "y" : "ies", content.dadName, notes->size(), content.songFull);
    OnLoaded();
    capture::HideLoading();
  });
}

void VideoCapCrowd::Update() {
  if (capture::SongKeys(SceneName())) return;
  if (loaded) OnUpdate();
}

void VideoCapCrowd::PlayAllShifted() {
  if (!notes || notes->empty()) return;
  const double first = notes->front().time;
  const double end = capture::PhraseSpan(*notes).end;
  // The shift is drawn per copy while the end is shared: with the first note at 12.0 s, shifts of
  // -0.05 and 0.05 give starts at 11.95 and 12.05, and both copies sing to the same song time.
  for (CaptureSinger* s : singers) s->Sing(capture::ShiftedStart(first, capture::RandomRange(-0.075f, 0.075f)), end);
}

void VideoCapCrowd::StopAll() {
  for (CaptureSinger* s : singers) s->Stop();
}

bool VideoCapCrowd::AllDone() const {
  // True for an empty list as well, so a caller that acts on the end must check that there are
  // singers.
  return std::all_of(singers.begin(), singers.end(), [](const CaptureSinger* s) { return s->Done(); });
}

// --- VideoCapMultiverse ---------------------------------------------------------------------------

const char* VideoCapMultiverse::SceneName() const { return capturenames::kVideoCapMultiverse; }

void VideoCapMultiverse::OnUpdate() {
  if (!engine::input::Input::Instance().GetKeyDown("Space")) return;
  playing = !playing;
  if (playing) PlayAllShifted();
  else StopAll();
}

// --- VideoCapXX -----------------------------------------------------------------------------------

const char* VideoCapXX::SceneName() const { return capturenames::kVideoCapXX; }
float VideoCapXX::Volume() const { return capture::VolumeXX(number); }

void VideoCapXX::OnLoaded() { PlayAllShifted(); }

void VideoCapXX::OnUpdate() {
  // Without singers or notes AllDone() is true from the start, and without this test the scene
  // would keep loading itself again.
  const bool sang = !singers.empty() && notes && !notes->empty();
  if (engine::input::Input::Instance().GetKeyDown("X") || (sang && AllDone())) {
    number = capture::NextCountXX(number);
    capture::LoadScene(SceneName());
  }
}

// --- VideoCapXXWithSound --------------------------------------------------------------------------

const char* VideoCapXXWithSound::SceneName() const { return capturenames::kVideoCapXXWithSound; }
float VideoCapXXWithSound::Volume() const { return capture::VolumeXX(number); }

std::vector<Note> VideoCapXXWithSound::PickNotes() const { return capture::OpeningPhrase(content.song.dadNotes, 2.0); }

void VideoCapXXWithSound::OnLoaded() {
  if (listMaterials.empty()) listMaterials = playground::MakeColourEffects();
  // automatic is static and outlives the load, which is how the sequence carries on in the new
  // scene.
  if (automatic) auto_ = engine::StartCoroutine(*this, AutoRun());
}

void VideoCapXXWithSound::PlayAll() {
  if (!notes || notes->empty()) return;
  const capture::Span span = capture::PhraseSpan(*notes);
  for (CaptureSinger* s : singers) s->Sing(span.start, span.end, capture::RandomRange(0, 0.5f));
}

void VideoCapXXWithSound::NextMaterial() {
  if (listMaterials.empty()) return;
  // The index starts at 0 before any press, so with three materials the presses give 1, 2, 0.
  materialIdx = (materialIdx + 1) % static_cast<int>(listMaterials.size());
  for (CaptureSinger* s : singers)
    if (auto* sr = s->node().GetComponent<engine::ui::SpriteRenderer>())
      sr->material = listMaterials[static_cast<size_t>(materialIdx)];
}

engine::flow::Task VideoCapXXWithSound::AutoRun() {
  co_await engine::flow::Seconds(3);
  const double clip = notes && !notes->empty() ? capture::PhraseSpan(*notes).Length() : 0;
  for (const capture::AutoStep& step : capture::AutoSequence(number, clip)) {
    if (step.waitSec > 0) co_await engine::flow::Seconds(step.waitSec);
    if (step.play) PlayAll();
  }
  AfterAutoSequence();
}

void VideoCapXXWithSound::AfterAutoSequence() {
  const std::string song = GameConfig::ParseSongname(GameConfig::GetCurrentSong());
  // The catalog's last song ends the recording as the song "z" does.
  const std::string name = number >= 100 && capture::AtCatalogEnd() ? std::string("z") : song;
  switch (capture::AfterSequence(number, cycleEnded, name)) {
    case capture::AutoNext::Stop:
      // No load follows, so the copies stay up, and with automatic cleared a later load does not
      // start the sequence.
      automatic = false;
      cycleEnded = false;
      return;
    case capture::AutoNext::NextSong:
      cycleEnded = false;
      GameConfig::Next();
      break;
    case capture::AutoNext::NextCount:
      // Must be set before number changes: a finished count of 100 gives true, 20 gives false. The
      // flag is static, so the next scene's AfterSequence() call receives it.
      cycleEnded = number >= 100;
      number = capture::NextCountXX(number);
      break;
  }
  capture::LoadScene(SceneName());
}

void VideoCapXXWithSound::OnUpdate() {
  auto& input = engine::input::Input::Instance();
  if (input.GetKeyDown("B")) PlayAll();
  if (input.GetKeyDown("Z")) NextMaterial();
  if (input.GetKeyDown("Space")) {
    automatic = true;
    cycleEnded = false;  // a cycle starts now
    number = capture::NextCountXX(number);
    capture::LoadScene(SceneName());
    // Returning here keeps an X pressed in the same frame from moving the count a second time.
    return;
  }
  if (input.GetKeyDown("X")) {
    number = capture::NextCountXX(number);
    capture::LoadScene(SceneName());
  }
}
