/*
 * Performs the opponent's note groups one at a time, by hand from the lane keys or automatically
 * in step with the voice track. Start dresses the icons and requests the content; until it
 * arrives, Update handles just the song keys. LoadSection makes a group current and rewinds
 * currentNoteIdx, PlayNote animates one note, and PlayTracks starts the tracks and sets the second
 * at which Update pauses them. In auto play the voice's clock decides when notes play and when the
 * next group begins. VideoCap4Arrow changes only how a group and a hit are shown.
 */
#include "game/capture/VideoCap.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/ResourceBattleArt.h"
#include "game/capture/CaptureContent.h"
#include "game/capture/CaptureNames.h"
#include "game/capture/CaptureRules.h"
#include "game/capture/CaptureStage.h"
#include "game/core/GameConfig.h"
#include "game/ui/ImageAnimator.h"

#include <algorithm>
#include <climits>

namespace {

// A random skin of [0, count) whose art ships; skin 0 when the picked one does not.
int PickArt(int count, const char* folder, const char* stem) {
  // A pick of 7 checks for "Notes/Note7". The fallback to 0 is not checked itself, so skin 0 has
  // to exist.
  const int pick = capture::RandomIndex(count);
  const std::string path = std::string(folder) + stem + std::to_string(pick);
  if (engine::assets::Resources::Instance().Exists(path, engine::assets::ResourceKind::Character)) return pick;
  return 0;
}

// An icon's burst: its first child's animator.
gameui::ImageAnimator* EffectOf(gameui::ImageAnimator* icon) {
  if (!icon || icon->node().ChildCount() == 0) return nullptr;
  return icon->node().Child(0)->GetComponent<gameui::ImageAnimator>();
}

void Burst(gameui::ImageAnimator* icon, int effectId, int lane) {
  if (gameui::ImageAnimator* fx = EffectOf(icon)) {
    // Each burst gets a random turn. The draw comes from the shared generator, so adding or
    // removing one changes the later choices of a repeatable run.
    fx->node().localEulerDegrees.z = capture::RandomRange(0, 360);
    fx->Play(capture::IconEffectState(effectId, lane));
  }
}

}  // namespace

const char* VideoCap::SceneName() const { return capturenames::kVideoCap; }
const char* VideoCap4Arrow::SceneName() const { return capturenames::kVideoCap4Arrow; }
// INT_MAX means the trimming in Start leaves this class's chart whole.
int VideoCap::MaxGroups() const { return INT_MAX; }

void VideoCap::Start() {
  noteIdx = PickArt(GameConfig::NoteSkin, "Notes/", "Note");
  effectId = PickArt(GameConfig::EffectSkin, "Effects/", "effect");
  const battle::ResourceBattleArt art;
  auto skin = art.NoteSkin(noteIdx);
  auto effect = art.HitEffect(effectId);
  auto dress = [&](gameui::ImageAnimator* icon) {
    if (!icon) return;
    icon->SetAnimation(skin);
    if (gameui::ImageAnimator* fx = EffectOf(icon)) fx->SetAnimation(effect);
  };
  for (gameui::ImageAnimator* icon : listNoteNeedClick) dress(icon);
  // The receptors belong to the subclass, so the shared Start has to cast to reach them.
  if (auto* arrows = dynamic_cast<VideoCap4Arrow*>(this))
    for (gameui::ImageAnimator* r : arrows->listReceptor) dress(r);

  // The callback holds a raw this, which is why it is tied to the life token: it must not run once
  // the component is gone.
  capture::LoadContent(LifeToken(), [this](capture::Content c) {
    loaded = true;
    songForTest = std::move(c.song);
    currentCharaterNotes = songForTest.dadNotes;
    if (static_cast<int>(currentCharaterNotes.size()) > MaxGroups())
      currentCharaterNotes.resize(static_cast<size_t>(MaxGroups()));
    if (c.dad && charAnchor) {
      const engine::Rect world = capture::VisibleWorld();
      // The character may fill 80% of the window's width and half its height; at 10.8 x 19.2 world
      // units that is a cell of 8.64 x 9.6.
      character = capture::PlaceCopy(*charAnchor, *c.dad, {world.w * 0.8f, world.h * 0.5f});
    }
    if (voice) {
      voice->SetClip(c.voice);
      voice->Pause();
    }
    if (inst) {
      inst->SetClip(c.inst);
      // The backing track starts silent but is played and paused together with the voice, so M can
      // bring it in at the right place in the middle of a phrase.
      inst->SetVolume(0);
      inst->Pause();
    }
    currentSection = 0;
    LoadSection(0);
    // Comes after the first group is laid out, so the overlay uncovers a finished scene.
    capture::HideLoading();
  });
}

void VideoCap::LoadSection(float delaySec) {
  // Drops a group change still waiting from the last hit. Without this, pressing Space during the
  // wait would let the old timer rewind the group in the middle of playback.
  engine::StopCoroutine(sectionTask_);
  auto load = [this] {
    const int groups = static_cast<int>(currentCharaterNotes.size());
    // Past the last group, a scene that does not wrap moves to the next song. An empty chart is
    // excluded, so it stays open with no notes.
    if (currentSection >= groups && !WrapsAtEnd() && groups > 0) {
      GameConfig::Next();
      capture::LoadScene(SceneName());
      return;
    }
    currentSection = capture::WrapSection(currentSection, groups);
    currentNoteIdx = 0;
    currentListNotes = groups > 0 ? currentCharaterNotes[static_cast<size_t>(currentSection)] : std::vector<Note>{};
    ShowSection();
  };
  if (delaySec <= 0) load();
  else sectionTask_ = engine::Invoke(*this, delaySec, load);
}

void VideoCap::ShowSection() {
  // The row the scene laid out, with the group's icons centred in it.
  const size_t used = std::min(currentListNotes.size(), listNoteNeedClick.size());
  const auto slot = [this](size_t i) -> engine::ui::RectTransform* {
    return listNoteNeedClick[i] ? listNoteNeedClick[i]->node().GetComponent<engine::ui::RectTransform>() : nullptr;
  };
  const float step = listNoteNeedClick.size() > 1 && slot(0) && slot(1)
                         ? slot(1)->AnchoredPosition().x - slot(0)->AnchoredPosition().x
                         : 0.f;
  for (size_t i = 0; i < listNoteNeedClick.size(); ++i) {
    gameui::ImageAnimator* icon = listNoteNeedClick[i];
    if (!icon) continue;
    icon->node().SetActive(i < used);
    if (i >= used) continue;
    if (engine::ui::RectTransform* rt = slot(i))
      rt->SetAnchoredPosition(
          {(static_cast<float>(i) - (static_cast<float>(used) - 1) / 2) * step, rt->AnchoredPosition().y});
    // A tween left from the last hit would keep writing its own scale over the reset below.
    engine::ui::KillTweens(&icon->node());
    icon->node().localScale = {1, 1, 1};
    icon->Play(capture::IconState(noteIdx, currentListNotes[i].direct));
  }
}

void VideoCap::FlashNote(int i, const Note& note) {
  // A group can have more notes than there are icons. The extra ones are still sung, just without
  // a flash.
  if (i < 0 || static_cast<size_t>(i) >= listNoteNeedClick.size() || !listNoteNeedClick[static_cast<size_t>(i)]) return;
  gameui::ImageAnimator* icon = listNoteNeedClick[static_cast<size_t>(i)];
  Burst(icon, effectId, note.direct);
  engine::Node* n = &icon->node();
  engine::ui::KillTweens(n);
  const std::string click = capture::IconClickState(noteIdx, note.direct);
  const capture::IconSettle settle = capture::SettleOf(noteIdx);
  // The callback runs after this method has returned, when the note's list may have been replaced,
  // so the state name and scales are captured by value.
  engine::ui::DOScale(n, 1.2f, 0.1).OnComplete([icon, n, click, settle] {
    icon->Play(click);
    n->localScale = {settle.jump, settle.jump, 1};
    engine::ui::DOScale(n, settle.settle, 0.1);
  });
}

void VideoCap::PlayNote(int i) {
  if (i < 0 || static_cast<size_t>(i) >= currentListNotes.size()) return;
  const Note& note = currentListNotes[static_cast<size_t>(i)];
  // The character gets the chart's direct value as it is, while icons reduce it to a lane: 5 plays
  // the state "5" on the character and lane 1 on the icon.
  if (character) character->Play(std::to_string(note.direct), false);
  FlashNote(i, note);
}

void VideoCap::PlayTracks(float from, float until) {
  for (engine::sound::AudioSource* track : {voice, inst}) {
    if (!track) continue;
    // Both tracks are moved to the same second before playing, which keeps them together even
    // after separate pauses.
    track->SetTime(from);
    track->Play();
  }
  timePauseMusic = until;
}

void VideoCap::PauseTracks() {
  if (voice) voice->Pause();
  if (inst) inst->Pause();
}

void VideoCap::OnLane(int lane) {
  if (autoPlay || currentNoteIdx >= static_cast<int>(currentListNotes.size())) return;
  const Note note = currentListNotes[static_cast<size_t>(currentNoteIdx)];
  // A wrong key is ignored: the same note stays next and nothing is played.
  if (!capture::LaneMatches(lane, note)) return;
  PlayNote(currentNoteIdx);
  // Only this note's stretch is heard: one at 12 s lasting 0.3 s plays from 12 to 12.3, then
  // Update pauses the tracks.
  PlayTracks(note.time, note.time + note.length);
  ++currentNoteIdx;
  // The index now equals the group's size, so further lane keys are turned away until the delayed
  // load rewinds it. The old icons stay visible during that wait.
  if (currentNoteIdx == static_cast<int>(currentListNotes.size())) {
    ++currentSection;
    LoadSection(static_cast<float>(capture::NextGroupDelaySec(note)));
  }
}

void VideoCap::StartAutoSection() {
  LoadSection(0);
  if (currentListNotes.empty()) return;
  float end = 0;
  // A held note can outlast a later one: notes at 4 s for 1.5 s and at 5 s for 0.2 s end at 5.5,
  // not 5.2.
  for (const Note& n : currentListNotes) end = std::max(end, n.time + n.length);
  PlayTracks(currentListNotes.front().time, end);
}

void VideoCap::OnSpace() {
  if (!autoPlay) {
    autoPlay = true;
    StartAutoSection();
    return;
  }
  autoPlay = false;
  PauseTracks();
  if (character) character->Play("idle", false);
  // Loads the same group again, so manual play starts from its first note wherever auto play had
  // got to.
  LoadSection(0);
}

void VideoCap::OnMuteInst() {
  if (inst) inst->SetVolume(inst->Volume() > 0 ? 0.f : 1.f);
}

void VideoCap::Update() {
  // Checked before loaded, so a song can be skipped while its content is still on the way.
  if (capture::SongKeys(SceneName())) return;
  auto& input = engine::input::Input::Instance();
  if (!loaded) return;
  if (input.GetKeyDown("M")) OnMuteInst();
  if (input.GetKeyDown("Space")) OnSpace();
  if (LaneKeys())
    for (const char* key : {"A", "Left", "S", "Down", "W", "Up", "D", "Right"})
      if (input.GetKeyDown(key)) OnLane(battle::LaneOfKey(key));

  // Without a playing voice there is no clock to follow. In manual play that is the normal rest
  // between notes; in auto play, once a group has begun, its remaining notes are played at once so
  // that none is lost.
  if (!voice || !voice->IsPlaying()) {
    // A track shorter than its chart ends by itself: in auto play that ends the group too.
    if (autoPlay && voice && voice->Clip() && currentNoteIdx > 0) {
      while (currentNoteIdx < static_cast<int>(currentListNotes.size())) PlayNote(currentNoteIdx++);
      ++currentSection;
      StartAutoSection();
    }
    return;
  }
  const double heard = voice->Time();
  // A loop, because one frame can pass several notes: with notes at 3.00 and 3.05, a frame that
  // hears 3.06 plays both.
  if (autoPlay)
    while (currentNoteIdx < static_cast<int>(currentListNotes.size()) &&
           heard >= currentListNotes[static_cast<size_t>(currentNoteIdx)].time)
      PlayNote(currentNoteIdx++);
  // Tested after the notes, so one that falls on the limit is played before StartAutoSection
  // rewinds the index.
  if (heard >= timePauseMusic) {
    PauseTracks();
    if (character) character->Play("idle", false);
    if (autoPlay) {
      ++currentSection;
      StartAutoSection();
    }
  }
}

// --- VideoCap4Arrow -----------------------------------------------------------------------------

void VideoCap4Arrow::ShowSection() {
  // The receptors do not depend on the group's notes; a new group just returns each one to its
  // lane's resting picture.
  for (size_t lane = 0; lane < listReceptor.size(); ++lane)
    if (gameui::ImageAnimator* r = listReceptor[lane]) r->Play(capture::IconState(noteIdx, static_cast<int>(lane)));
}

void VideoCap4Arrow::FlashNote(int, const Note& note) {
  // The note's index is unused, since the lane picks the receptor: 6 gives 2 and -1 gives 3.
  const int lane = ((note.direct % 4) + 4) % 4;
  if (static_cast<size_t>(lane) >= listReceptor.size() || !listReceptor[static_cast<size_t>(lane)]) return;
  gameui::ImageAnimator* r = listReceptor[static_cast<size_t>(lane)];
  engine::Node* n = &r->node();
  Burst(r, effectId, lane);
  r->Play(capture::IconClickState(noteIdx, lane));
  engine::ui::KillTweens(n);
  const float press = battle::ReceptorPressScale(noteIdx);
  n->localScale = {press, press, 1};
  const std::string rest = capture::IconState(noteIdx, lane);
  // A second hit on the lane restarts the 0.2 s wait. With hits at 0 and 0.15 s the receptor is
  // released at 0.35; the first timer would have cut the second click short at 0.2.
  engine::StopCoroutine(release_[static_cast<size_t>(lane)]);
  release_[static_cast<size_t>(lane)] = engine::Invoke(*this, 0.2, [r, n, rest] {
    r->Play(rest);
    n->localScale = {battle::kReceptorReleaseScale, battle::kReceptorReleaseScale, 1};
    engine::ui::DOScale(n, 1.f, 0.1);
  });
}
