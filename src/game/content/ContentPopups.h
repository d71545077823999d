#pragma once
// What the content loaders show while they work: the download popup (file count and progress), the
// load-error popup with its default text, and the full-screen input lock. The game shows them on the
// popup host (UsePopupHostForContent, connected once at start-up); the loader tests record them.
// Until one is set, each call writes one log line saying what would have been shown.
#include <memory>

class ContentPopups {
 public:
  virtual ~ContentPopups() = default;
  // The load-error popup with its default text and no close action (it also hides the input lock).
  virtual void ShowLoadError() = 0;
  // Shows / hides the download popup (the popup keeps its minimum time on screen).
  virtual void ShowLoadingData() = 0;
  virtual void HideLoadingData() = 0;
  virtual void LockInput(bool lock) = 0;
  // The download popup's "current/total" files and its progress of the current file, 0 to 1.
  virtual void UpdateFileCount(int current, int total) = 0;
  virtual void UpdateProgress(float fraction) = 0;
};

// The popups the loaders use (the one set last; a logging stand-in until the application sets one).
ContentPopups& GetContentPopups();
void SetContentPopups(std::unique_ptr<ContentPopups> popups);
// Sets the popup host (PopupManager) as the loaders' popups.
void UsePopupHostForContent();
