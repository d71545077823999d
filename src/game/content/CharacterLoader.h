#pragma once
// The character loader: one persistent component (CharacterLoader::Instance()) that hides whether a
// character ships inside the application ("Prefabs/Characters/" + name, for the names of
// listCharacterOnLocal) or lives in the remote catalog ("Assets/_Resources_online/Character/" + name
// + ".prefab"). Scenes call the preload first and the load second:
//
//   PreLoadData(characters, song, done)  makes sure every remote file the song needs (its remote
//                         characters, its tracks, its chart) is on the device: the size of each key
//                         is asked first, what is missing is downloaded behind the download popup
//                         (file counts, progress throttled to rises of more than 10 %), and
//                         done(true), or done(false) after the load-error popup. A song whose files
//                         are all present answers without the popup and without a download.
//   LoadListCharacter(names, done)       loads the templates (CharacterTemplate.h) into listCache
//                         and answers done(true, templates), done(false, {}) when any failed, or
//                         done(true, {}) at once for a request without names.
// Both take names that may repeat or be "" (each distinct non-empty name counts once). One preload
// and one load run at a time: a new call of a kind stops the previous one (its popup is taken down)
// and only the new one answers. Popups and the input lock go through ContentPopups.
#include "engine/assets/RemoteCatalog.h"
#include "engine/flow/Scheduler.h"
#include "game/content/CharacterTemplate.h"
#include "game/framework/SingletonComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CharacterLoader : public SingletonComponent<CharacterLoader> {
 public:
  using LoadCallback = std::function<void(bool, const CharacterList&)>;

  static inline const std::string serverDataUrl = "Assets/_Resources_online/Character/";
  static inline const std::string localDataUrl = "Prefabs/Characters/";

  std::vector<std::string> listCharacterOnLocal = {"BF", "BanBan", "Rush", "F"};
  std::string version;      // the application's version, read at Awake
  CharacterList listCache;  // templates of the last load (remote ones appear twice; look up by name)
  int LoadCount = 0;        // characters of the current load still outstanding
  int LoadFailCount = 0;
  LoadCallback loadAudioCallback;               // answer of the current load
  engine::assets::LoadManyOp loadHandle;        // the batch load of remote characters (kept)
  std::function<void(bool)> loadDepenCallback;  // answer of the current preload
  engine::assets::DownloadOp downloadHandle;    // the dependency download in progress
  // Network reachability (the HTTP client's unless replaced).
  std::function<bool()> isReachable;
  // A preload (size queries and downloads) that has not finished after this long fails with the
  // load-error popup: a hung origin must not hold the download popup for minutes.
  double preloadLimitSec = 30;

  // Makes the song's and the characters' remote files present; done(true), or done(false) after the error popup.
  void PreLoadData(const std::vector<std::string>& lstChar, const std::string& _songName,
                   std::function<void(bool)> _loadCallback);
  // Loads the characters' templates into listCache; done(true, listCache) or done(false, {}).
  void LoadListCharacter(const std::vector<std::string>& lst, LoadCallback _loadCallback);
  // Loads one built-in character into listCache; done(found).
  void LoadLocal(const std::string& _characterName, std::function<void(bool)> _loadCallback);
  // Appends the name unless it is "" or already in the list.
  static void AddCharacterToDownload(std::vector<std::string>& _lst, const std::string& _characterName);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool IsLocal(const std::string& name) const;
  void StopPreload();
  void StopLoad();
  void AnswerPreload(bool ok);
  engine::flow::Task PreloadSequence(std::vector<std::string> files);
  engine::flow::Task DependencyDownload(std::string key, double deadlineSec);
  engine::flow::Task BatchLoad(std::vector<std::string> names);
  engine::flow::Task CompletionWatch();

  engine::flow::TaskHandle preloadTask_;
  bool popupShown_ = false;  // the preload in flight shows the download popup and locks input
  std::vector<engine::flow::TaskHandle> loadTasks_;
  std::shared_ptr<bool> loadLive_;  // false once the load it belongs to was replaced
};
