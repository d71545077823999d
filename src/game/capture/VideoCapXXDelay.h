#pragma once
// "VideoCapXXDelay": a crowd of the current song's opponent that sings the opening phrase (at most
// 2 s of the vocal track) as a wave. `number` copies (1 -> 2 -> 20 -> 100 -> 400 -> 1600 -> 1 on X or
// Space; 1 at first, kept across reloads), each on its anchor's VideoCapXXDelayItemController with
// its own audio source on the song clip. A play shows every item after a random delay in [0, T)
// (T = SpreadDelaySec: the clip's length for one copy, up to 3 s for 1,600), where it sings the
// phrase, and hides it again the phrase's length + T later. B plays again. T x 2 + 1 s after a play
// the next count loads; after 1,600 the next song at count 1, or the application quits at the song
// "z" (or the catalog's last song). K / L move to the previous / next song. The scene plays once
// its content is in; without content it stays up, answers its keys and cycles nothing.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/capture/CaptureContent.h"
#include "game/capture/CaptureRules.h"

#include <memory>
#include <vector>

class CaptureSinger;

class VideoCapXXDelayItemController : public engine::Component {
 public:
  CaptureSinger* singer = nullptr;
  engine::Node* view = nullptr;  // the copy, hidden between plays
  capture::Span phrase;

  // Shown after `delaySec`, hidden again `phrase length + spreadSec` after that.
  void Play(float delaySec, double spreadSec);
  bool Shown() const;
  void Update() override;

 private:
  float showIn_ = -1, hideIn_ = -1;
  double spread_ = 0;
};

class VideoCapXXDelay : public engine::Component {
 public:
  static inline int number = 1;
  engine::Node* crowd = nullptr;
  std::vector<VideoCapXXDelayItemController*> items;
  capture::Content content;
  capture::Span phrase;
  double spread = 0;  // T of the count
  bool loaded = false;

  // Every item shown after its random delay; the next count T x 2 + 1 s later.
  void Play();
  // The count after this one (or the next song, or the end).
  void NextCount();

  void Start() override;
  void Update() override;

 private:
  engine::flow::TaskHandle next_;
};
