#pragma once
// Installs the engine's recording analytics twin for the life of the object and shows its events as lines.
#include "engine/services/RecordingAnalytics.h"

#include <fmt/core.h>

#include <memory>
#include <string>
#include <vector>

class RecordedAnalytics {
 public:
  RecordedAnalytics() {
    auto recorder = std::make_unique<engine::services::RecordingAnalytics>();
    recorder_ = recorder.get();
    engine::services::SetAnalytics(std::move(recorder));
  }
  ~RecordedAnalytics() { engine::services::SetAnalytics(std::make_unique<engine::services::NullAnalytics>()); }

  // "design NAME [VALUE]", "progression STATUS NAME", "resource FLOW CURRENCY AMOUNT type=T id=I".
  std::vector<std::string> Events() const {
    std::vector<std::string> lines;
    for (const auto& e : recorder_->events) {
      if (e.kind == "design")
        lines.push_back(e.value ? fmt::format("design {} {}", e.name, *e.value) : fmt::format("design {}", e.name));
      else if (e.kind == "progression") lines.push_back(fmt::format("progression {} {}", e.status, e.name));
      else
        lines.push_back(fmt::format("resource {} {} {} type={} id={}", e.flow, e.name, e.amount, e.itemType, e.itemId));
    }
    return lines;
  }

 private:
  engine::services::RecordingAnalytics* recorder_;
};
