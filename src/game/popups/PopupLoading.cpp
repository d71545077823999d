/*
 * Keeps the download popup up for a minimum time by letting Update carry out a Hide that came too
 * early, and writes the loaders' progress into its widgets.
 */
#include "game/popups/PopupLoading.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"

#include <fmt/core.h>

#include <algorithm>

void PopupLoading::Show() {
  node().SetActive(true);
  isInMinTime = true;
  // Showing again cancels a hide still waiting and restarts the full minimum.
  disableAfterEndTime = false;
  timeShow = minTimeToShow;
}

void PopupLoading::Hide() {
  if (isInMinTime) {
    // With a minimum of 0.5 s, a Hide at 0.2 s takes effect in the first Update at or after 0.5 s.
    disableAfterEndTime = true;
    return;
  }
  node().SetActive(false);
}

void PopupLoading::Update() {
  if (!isInMinTime) return;
  timeShow -= engine::DeltaTime();
  if (timeShow > 0) return;
  timeShow = 0;
  isInMinTime = false;
  if (disableAfterEndTime) {
    disableAfterEndTime = false;
    node().SetActive(false);
  }
}

std::string PopupLoading::FormatPercent(float p) {
  const float clamped = std::clamp(p, 0.f, 1.f);
  return fmt::format("{:.2f}%", static_cast<double>(clamped) * 100.0);
}

void PopupLoading::UpdateProgress(float p) {
  const float clamped = std::clamp(p, 0.f, 1.f);
  if (textPercent) textPercent->text = FormatPercent(clamped);
  if (imgProgress) imgProgress->SetFillAmount(clamped);
}

void PopupLoading::UpdateFileCount(int current, int total) {
  if (m_textCount) m_textCount->text = fmt::format("{}/{}", current, total);
}

void PopupLoading::SetIcon(std::shared_ptr<const engine::render::Sprite> sprite) {
  if (!shit) return;
  shit->color.a = sprite ? 1.f : 0.f;  // no picture rather than a white block
  // Moved last, because the alpha test above still needs the pointer.
  shit->sprite = std::move(sprite);
}
