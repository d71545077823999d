#pragma once
// The recording scenes with many copies of the current song's opponent, each copy with its own
// audio source on the song's vocal clip and singing by that source's clock (CaptureSinger):
//
//   VideoCapMultiverse   five copies; the first 10 opponent groups as one list; Space starts every
//                        copy at the first note's time shifted by up to +-0.075 s (never before
//                        0), or stops them all ("idle")
//   VideoCapXX           `number` copies (1, 2, 5, 20 or 100; 100 at first, kept across reloads),
//                        volume 1, 1, 0.5, 0.5, 0.15; they start at once as the multiverse's do; X or
//                        the end of the notes moves to the next count and loads the scene again
//   VideoCapXXWithSound  counts 1 -> 2 -> 5 -> 20 -> 100 on X; each copy sings the opening phrase
//                        (at most 2 s of it); B: every copy after its own random delay in [0, 0.5) s;
//                        Z: the next colour effect on every copy; Space: the automatic sequence on
//                        and the next count (CaptureRules.h, AutoSequence)
// K / L move to the previous / next song in all three. Without content the scenes stay up and
// answer their keys; nothing cycles by itself.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/capture/CaptureContent.h"
#include "game/charts/Note.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class Material;
}
namespace engine::sound {
class AudioSource;
}
class AnimCharacter;

// One copy's singing: its source plays the clip from `from` to `until` (song seconds) and the
// character plays each note's pose when the source reaches the note.
class CaptureSinger : public engine::Component {
 public:
  AnimCharacter* character = nullptr;
  engine::sound::AudioSource* source = nullptr;
  std::shared_ptr<const std::vector<Note>> notes;

  // Starts after `delaySec` (0: at once); a singing copy starts over.
  void Sing(double fromSec, double untilSec, float delaySec = 0);
  // Pauses the source and returns the character to "idle".
  void Stop();
  // Neither waiting for its delay nor singing.
  bool Done() const { return !singing_ && delay_ < 0; }
  bool Singing() const { return singing_; }

  void Update() override;

 private:
  void Begin();
  double from_ = 0, until_ = 0;
  float delay_ = -1;
  size_t next_ = 0;
  bool singing_ = false;
};

// What the three scenes share: the copies and the content.
class VideoCapCrowd : public engine::Component {
 public:
  engine::Node* crowd = nullptr;  // the copies' anchors go under it
  std::vector<CaptureSinger*> singers;
  capture::Content content;
  std::shared_ptr<const std::vector<Note>> notes;  // what every copy sings
  bool loaded = false;

  void Start() override;
  void Update() override;

  // Every copy starts at the first note shifted by up to +-0.075 s and sings to the last note's end.
  void PlayAllShifted();
  void StopAll();
  bool AllDone() const;

 protected:
  virtual const char* SceneName() const = 0;
  virtual int Count() const = 0;
  virtual float Volume() const { return 1; }
  // The notes the copies sing, from the loaded content.
  virtual std::vector<Note> PickNotes() const;
  virtual void OnLoaded() {}
  virtual void OnUpdate() {}
};

class VideoCapMultiverse : public VideoCapCrowd {
 public:
  static constexpr int kCopies = 5;
  bool playing = false;

 protected:
  const char* SceneName() const override;
  int Count() const override { return kCopies; }
  void OnUpdate() override;
};

class VideoCapXX : public VideoCapCrowd {
 public:
  static inline int number = 100;

 protected:
  const char* SceneName() const override;
  int Count() const override { return number; }
  float Volume() const override;
  void OnLoaded() override;
  void OnUpdate() override;
};

class VideoCapXXWithSound : public VideoCapCrowd {
 public:
  static inline int number = 100;
  static inline bool automatic = false;   // the automatic sequence runs (kept across reloads)
  static inline bool cycleEnded = false;  // count 100's sequence just ended
  std::vector<std::shared_ptr<engine::render::Material>> listMaterials;
  int materialIdx = 0;

  // B: every copy sings its phrase after its own random delay in [0, 0.5) s.
  void PlayAll();
  // Z: the next material on every copy.
  void NextMaterial();
  // Moves on as the sequence of the count says (next count, next song, or the end).
  void AfterAutoSequence();

 protected:
  const char* SceneName() const override;
  int Count() const override { return number; }
  float Volume() const override;
  std::vector<Note> PickNotes() const override;
  void OnLoaded() override;
  void OnUpdate() override;

 private:
  engine::flow::Task AutoRun();
  engine::flow::TaskHandle auto_;
};
