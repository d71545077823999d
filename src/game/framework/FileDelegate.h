#pragma once
// The persistent companion of the object files: it carries the application's pause and quit to the
// saves that File::Open subscribed, and remembers which paths were opened (and their JSON then), so
// that a path is subscribed once. Made on first use; the runtime's pause and quit reach it.
#include "game/framework/Scripton.h"

#include <functional>
#include <string>
#include <vector>

namespace Vask {

class FileDelegate : public Scripton<FileDelegate> {
 public:
  struct Data {
    std::string path;
    std::string jsonData;
  };
  std::vector<Data> openedFiles;
  // Raised with true when the application is paused and false when it resumes.
  std::vector<std::function<void(bool status)>> onPause;
  // Raised once when the application quits.
  std::vector<std::function<void()>> onQuit;

  bool IsOpened(const std::string& path) const;
  // The application's pause or resume, and its quit (the runtime's phases call these).
  void OnApplicationPause(bool status);
  void OnApplicationQuit();

  void Awake() override;
};

}  // namespace Vask
