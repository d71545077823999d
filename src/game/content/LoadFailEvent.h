#pragma once
// The analytics name that reports a remote key whose download-size query or download failed,
// decided by the key's text in this order, a later match replacing an earlier one:
//   contains ".mp3"                   -> "log_load_dp_fail_song_" + the track name
//   the name so far holds ".prefab"   -> "log_load_dp_fail_prefab_" + the character name
//   the name so far holds ".json"     -> "log_load_dp_fail_data_" + the song name
// and "" for a key that matches none of them (the event is still sent, with that empty name).
#include <string>
#include <string_view>

std::string LoadFailEventName(std::string_view key);
// Sends that design event.
void ReportLoadFail(std::string_view key);
