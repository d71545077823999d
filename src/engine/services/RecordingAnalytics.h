#pragma once
// Analytics twin for tests: keeps every event as a value to compare against.
#include "engine/services/Analytics.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::services {

struct AnalyticsEvent {
  std::string kind;  // "design", "progression", "resource"
  std::string name;  // event name (design, progression) or currency (resource)
  std::optional<float> value;
  std::string status;  // progression: "Start", "Complete", "Fail"
  std::string flow;    // resource: "Source", "Sink"
  int amount = 0;
  std::string itemType;
  std::string itemId;
  bool operator==(const AnalyticsEvent&) const = default;
};

class RecordingAnalytics final : public Analytics {
 public:
  void Initialize() override { ++initializeCount; }
  void DesignEvent(std::string_view name) override { events.push_back({"design", std::string(name)}); }
  void DesignEvent(std::string_view name, float value) override {
    events.push_back({"design", std::string(name), value});
  }
  void ProgressionEvent(ProgressionStatus status, std::string_view name) override {
    events.push_back({"progression", std::string(name), std::nullopt, ToString(status)});
  }
  void ResourceEvent(ResourceFlow flow, std::string_view currency, int amount, std::string_view itemType,
                     std::string_view itemId) override {
    events.push_back({"resource", std::string(currency), std::nullopt, "", ToString(flow), amount,
                      std::string(itemType), std::string(itemId)});
  }

  int initializeCount = 0;
  std::vector<AnalyticsEvent> events;
};

}  // namespace engine::services
