#pragma once
// A song's audio clip and chart text under one name: the records of the song manager.
// The chart module knows nothing of audio, so the manager picks the clip handle type
// (for example SongClip<std::shared_ptr<engine::AudioClip>>).
#include <string>

template <typename ClipHandle>
struct SongClip {
  std::string name;  // the song's file name
  ClipHandle clip;   // its vocal track
  std::string data;  // its chart JSON text
};
