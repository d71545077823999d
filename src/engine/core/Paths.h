#pragma once
// Folders the application uses: the data folder (XDG) and the built-in resources.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::paths {

// $XDG_DATA_HOME/<app>, else ~/.local/share/<app> (not created here).
std::filesystem::path DefaultDataDir(std::string_view app);
// Writes `bytes` to `target` through a temporary file in the same folder, fsync and rename,
// so a crash leaves either the old or the new file. Answers false (target untouched) on failure.
bool WriteFileAtomic(const std::filesystem::path& target, const std::string& bytes);
// Reads a whole file; answers false when it cannot be read.
bool ReadFile(const std::filesystem::path& path, std::string& out);
// A path that stays inside the folder it is joined to: at most `maxBytes`, '/'-separated parts
// that are neither empty (so not absolute) nor "." or "..", every character accepted by `allowed`.
bool IsContainedPath(std::string_view path, size_t maxBytes, bool (*allowed)(char));

// Size-limited files (logs): "log.txt" -> "log.1.txt" -> ... -> "log.<kept>.txt", the oldest dropped.
// The names are those spdlog's rotating sink gives, so every rotated file of the data folder reads alike.
std::filesystem::path RotatedName(const std::filesystem::path& file, int index);
void RotateFiles(const std::filesystem::path& file, int kept);

// Where a file named inside a document (an atlas's picture, a description's atlas) is read from;
// an empty path refuses the name. Readers of outside content use it so that no document can point
// at a file outside its own set.
using FileResolver = std::function<std::filesystem::path(std::string_view name)>;
// Names relative to `folder` that stay inside it (IsContainedPath): no absolute path, no "..".
FileResolver InsideFolder(std::filesystem::path folder);

}  // namespace engine::paths
