#pragma once
// The song audio loader: one persistent component (SongLoader::Instance()) that loads a song's two
// tracks into GameConfig::CurrentTestData, from the built-in resources ("Prefabs/Musics/" + file)
// or the remote catalog ("Assets/_Resources_online/Musics/" + file + ".mp3"). A song S has the
// vocal track S and, unless it is in GameConfig::listSongNoBG, the background track S + " bg".
//
//   LoadSong(S, done)   loads the tracks CurrentTestData does not hold yet, then sets both clips
//                       (a track this call did not load becomes none) and answers done(ok);
//                       nothing held is loaded again, and with nothing to load it answers at once.
//   GetListFileDownFromServer(S) / GetListFileOnLocal(S)   the remote keys / built-in names still
//                       needed (the preload downloads the former).
// Callers pass the shared file name (GameConfig::ParseSongname). One load runs at a time: a new
// call stops the previous one, which then never answers. A missing built-in track is an error line
// "No file " + name, not a failure; an incomplete remote load answers false.
// Tracks are read and decoded on worker threads (flow::InBackground); the frame thread only finds
// their files and fills the caches, so starting a song's preview does not stall a frame.
//
// Remote tracks are held by their catalog handle while they are the current song's clips. Once a
// later load has replaced them in CurrentTestData and no one plays them any more (no audio source
// or other holder keeps the clips), the handle is released so their cache files can be evicted.
#include "engine/assets/RemoteCatalog.h"
#include "engine/audio/Clip.h"
#include "engine/flow/Scheduler.h"
#include "game/framework/SingletonComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SongLoader : public SingletonComponent<SongLoader> {
 public:
  static inline const std::string serverDataUrl = "Assets/_Resources_online/Musics/";
  static inline const std::string localDataUrl = "Prefabs/Musics/";

  std::vector<std::string> listSongOnLocal = {"coward", "coward bg", "demise", "demise bg", "banban", "banban bg"};
  std::string version;           // the application's version, read at Awake
  engine::audio::ClipPtr inst;   // background track of the current load
  engine::audio::ClipPtr voice;  // vocal track of the current load
  int LoadCount = 0;             // files of the current load still outstanding
  int LoadFailCount = 0;
  std::function<void(bool)> loadAudioCallback;

  // Loads the song's missing tracks into CurrentTestData; done(true) unless the remote load failed.
  void LoadSong(const std::string& _songName, std::function<void(bool)> _loadCallback);
  // Remote keys of the tracks still needed, background first.
  std::vector<std::string> GetListFileDownFromServer(const std::string& _songName) const;
  // Built-in track names still needed, background first.
  std::vector<std::string> GetListFileOnLocal(const std::string& _songName) const;
  // Whether track `_fileName` (S or S + " bg") of song S still has to be loaded.
  bool TheFileNeedToDownLoad(const std::string& _songName, const std::string& _fileName) const;
  // A remote audio key without its prefix and ".mp3", for analytics.
  static std::string GetSongNameForLog(std::string_view fullName);

  // Remote track loads still held (the current song's, and replaced ones still being played).
  size_t HeldRemoteLoads() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct HeldAudio {
    engine::assets::LoadManyOp op;
    std::vector<std::weak_ptr<const engine::audio::Clip>> clips;
  };

  void StopLoad();
  engine::flow::Task RemoteAudioLoad(std::vector<std::string> keys);
  engine::flow::Task LocalTrackLoad(std::string name);
  engine::flow::Task CompletionWatch();
  void ReleaseUnplayed();

  std::vector<engine::flow::TaskHandle> tasks_;
  HeldAudio loading_;               // the remote load of the call in flight
  HeldAudio current_;               // the remote load whose clips CurrentTestData got
  std::vector<HeldAudio> retired_;  // replaced in CurrentTestData, released once nobody plays them
};
