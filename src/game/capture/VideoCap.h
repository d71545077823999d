#pragma once
// The one-character recording scene "VideoCap": the current song's opponent sings the opponent's
// phrases of the chart (playground reader), one group at a time, over a row of note icons.
//
//   start       note skin and hit effect picked at random; the content loaded (CaptureContent.h);
//               the character placed, both tracks set and paused (inst at volume 0); group 0
//   A/S/W/D or arrows   the lane of the current note plays it: the character sings, its icon
//               flashes, both tracks play from the note's time to its end; after the group's last
//               note the next group loads max(its length, 0.5) s later (the groups wrap)
//   Space       auto play on: the group again, the tracks from its first note to the end of its
//               last, each note played when the vocal track reaches it, then the next group at
//               once; Space again stops (tracks paused, "idle", the group again)
//   M           the instrumental's volume flips between 0 and 1
//   K / L       the previous / next song, and the scene again
// VideoCap4Arrow differs: at most the first 10 groups, four lane receptors instead of icons (each
// note flashes its lane's and releases it 0.2 s later), no lane keys, and after the last group the
// next song. Missing content is one error line each; the scene still answers K / L.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/charts/Note.h"
#include "game/charts/SongForTest.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::sound {
class AudioSource;
}
namespace gameui {
class ImageAnimator;
}
class AnimCharacter;

class VideoCap : public engine::Component {
 public:
  // --- set up with the scene ---
  engine::Node* charAnchor = nullptr;
  engine::sound::AudioSource* voice = nullptr;
  engine::sound::AudioSource* inst = nullptr;
  std::vector<gameui::ImageAnimator*> listNoteNeedClick;  // the note icons, 15 (the largest group)

  // --- state ---
  SongForTest songForTest;
  std::vector<std::vector<Note>> currentCharaterNotes;  // the opponent's groups
  int currentSection = 0;
  std::vector<Note> currentListNotes;
  int currentNoteIdx = 0;
  float timePauseMusic = 0;  // s
  bool autoPlay = false;
  int noteIdx = 0;   // note skin
  int effectId = 0;  // hit effect
  AnimCharacter* character = nullptr;
  bool loaded = false;  // the content answered (complete or not)

  // Loads group currentSection after `delaySec` (0: now).
  void LoadSection(float delaySec);
  // The current group's note `i`: the character sings, the icon flashes.
  void PlayNote(int i);
  // A lane key (0..3) in manual mode.
  void OnLane(int lane);
  // Space.
  void OnSpace();
  // M.
  void OnMuteInst();

  void Start() override;
  void Update() override;

 protected:
  virtual const char* SceneName() const;
  // Groups the scene keeps of the chart's opponent groups.
  virtual int MaxGroups() const;
  virtual bool LaneKeys() const { return true; }
  // Shows the group's notes (icons at rest).
  virtual void ShowSection();
  // The flash of note `i` of the group.
  virtual void FlashNote(int i, const Note& note);
  // After the last note of the last group in manual mode the groups wrap; VideoCap4Arrow moves on.
  virtual bool WrapsAtEnd() const { return true; }

  void StartAutoSection();
  void PauseTracks();
  void PlayTracks(float from, float until);
  engine::flow::TaskHandle sectionTask_;
};

class VideoCap4Arrow : public VideoCap {
 public:
  std::vector<gameui::ImageAnimator*> listReceptor;  // four, lane order

 protected:
  const char* SceneName() const override;
  int MaxGroups() const override { return 10; }
  bool LaneKeys() const override { return false; }
  void ShowSection() override;
  void FlashNote(int i, const Note& note) override;
  bool WrapsAtEnd() const override { return false; }

 private:
  std::array<engine::flow::TaskHandle, 4> release_{};
};
