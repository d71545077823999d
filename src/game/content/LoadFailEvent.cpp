/*
 * Turns a failed remote key into an analytics event name by testing its text for three extensions
 * in turn, then sends it.
 */
#include "game/content/LoadFailEvent.h"

#include "game/content/CharacterLoader.h"
#include "game/content/LoadSteps.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/core/GameUtils.h"

std::string LoadFailEventName(std::string_view key) {
  std::string name(key);
  std::string event;
  if (key.find(".mp3") != std::string_view::npos) {
    name = SongLoader::GetSongNameForLog(key);
    event = "log_load_dp_fail_song_" + name;
  }
  if (name.find(".prefab") != std::string::npos) {
    name = RemoveAll(RemoveAll(name, CharacterLoader::serverDataUrl), ".prefab");
    event = "log_load_dp_fail_prefab_" + name;
  }
  // The test reads name, but the song name is cut from the whole key:
  // "Assets/_Resources_online/Data/abc.json" gives "log_load_dp_fail_data_abc".
  if (name.find(".json") != std::string::npos)
    event = "log_load_dp_fail_data_" + SongDataLoader::GetDataNameForLog(key);
  return event;
}

void ReportLoadFail(std::string_view key) { GameUtils::LogDesignEvent(LoadFailEventName(key)); }
