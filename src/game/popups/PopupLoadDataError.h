#pragma once
// The load-error popup: a message and an OK button. Show(text, closeCallback) with an empty text shows
// the default for the moment it opens: "Error. Check internet connection!" when the device has no
// network (or runs --offline), else "Error. Please try again". Close (the OK button) runs the callback,
// if any, then hides the popup. PopupManager owns the instance (ShowLoadError).
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

class PopupLoadDataError : public engine::Component {
 public:
  static constexpr const char* kNoNetworkText = "Error. Check internet connection!";
  static constexpr const char* kRetryText = "Error. Please try again";

  std::function<void()> closeCallback;
  engine::ui::Text* textLoadingError = nullptr;
  // Whether the device can reach the network (the HTTP client's reachability unless replaced).
  std::function<bool()> isReachable;

  void Show(const std::string& text, std::function<void()> closeCallback);
  void Close();
  // The text Show displays for `text` given the reachability.
  static std::string TextFor(const std::string& text, bool reachable);

 private:
  int shown_ = 0;  // counts Show calls, so a callback that shows the popup again is not undone by Close
};
