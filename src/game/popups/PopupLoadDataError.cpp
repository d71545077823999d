/*
 * Shows a load error and, on closing, runs the caller's callback before hiding, unless that
 * callback has opened the popup again.
 */
#include "game/popups/PopupLoadDataError.h"

#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "game/ui/UiBuild.h"

std::string PopupLoadDataError::TextFor(const std::string& text, bool reachable) {
  if (!text.empty()) return text;
  return reachable ? kRetryText : kNoNetworkText;
}

void PopupLoadDataError::Show(const std::string& text, std::function<void()> callback) {
  const bool reachable = isReachable ? isReachable() : engine::net::Http().IsReachable();
  if (textLoadingError) textLoadingError->text = TextFor(text, reachable);
  // Replaces the callback of an earlier Show that was not closed; that one is never run.
  closeCallback = std::move(callback);
  ++shown_;
  node().SetActive(true);
  if (engine::Node* panel = node().Find("ErrorPanel")) gameui::PopIn(panel);
}

void PopupLoadDataError::Close() {
  // If the callback calls Show, shown_ goes from, say, 3 to 4 and the popup stays up.
  const int shown = shown_;
  if (auto callback = closeCallback) callback();  // a copy: the callback may replace closeCallback
  if (shown_ == shown) node().SetActive(false);
}
