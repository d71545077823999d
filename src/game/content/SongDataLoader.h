#pragma once
// The chart loader: one persistent component (SongDataLoader::Instance()) that loads a song's chart
// text from the built-in resources ("Prefabs/Data/" + S) or the remote catalog
// ("Assets/_Resources_online/Data/" + S + ".json") and keeps the last one (a one-entry cache).
//
//   LoadSongData(S, done)   done(true, text) at once when S is the chart held; otherwise loads it
//                           and answers done(true, text), or done(false, "") with nothing cached.
//   GetListFileDataPreload(S)   the remote key the preload downloads, none for a built-in chart.
// The previous remote chart's handle is released when the next remote chart starts loading. One
// load runs at a time: a new call stops the previous one, which then never answers. A chart listed
// as built in but missing from the application answers (false, "") with one error line.
#include "engine/assets/RemoteCatalog.h"
#include "engine/flow/Scheduler.h"
#include "game/framework/SingletonComponent.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SongDataLoader : public SingletonComponent<SongDataLoader> {
 public:
  static inline const std::string dataUrlOnServer = "Assets/_Resources_online/Data/";
  static inline const std::string dataUrlOnLocal = "Prefabs/Data/";

  std::vector<std::string> listFileOnLocal = {"coward", "demise", "banban"};
  std::string version;              // the application's version, read at Awake
  std::string songLoaded;           // song whose chart is held
  std::string dataLoaded;           // that chart's text
  engine::assets::LoadOp opHandle;  // the last remote chart load
  bool needRelease = false;         // opHandle must be released before the next remote load

  // Answers the chart text of song `_songName` (the shared file name).
  void LoadSongData(const std::string& _songName, std::function<void(bool, std::string)> _loadCallback);
  // The chart's remote key, or none when the chart ships inside the application.
  std::optional<std::string> GetListFileDataPreload(const std::string& _songName) const;
  static std::string KeyDownLoadOnserver(std::string_view _songName);
  static std::string KeyDownLoadOnLocal(std::string_view _songName);
  // A remote chart key without its prefix and ".json", for analytics.
  static std::string GetDataNameForLog(std::string_view fullName);

  void Awake() override;

 private:
  engine::flow::Task LocalLoad(std::string song, std::function<void(bool, std::string)> done);
  engine::flow::Task RemoteLoad(std::string song, engine::assets::LoadOp op,
                                std::function<void(bool, std::string)> done);

  engine::flow::TaskHandle task_;
};
