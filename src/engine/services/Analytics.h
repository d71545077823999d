#pragma once
// The analytics service: design, progression and resource (currency) events.
//
// The application picks a provider at start-up (SetAnalytics); the game calls Initialize once
// and then sends events. Providers keep events sent before Initialize and deliver them after it.
// Until a provider is set, events go to a NullAnalytics. Frame thread only.
#include <memory>
#include <string_view>

namespace engine::services {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

// "Start", "Complete", "Fail" / "Source", "Sink": the names that leave the device.
const char* ToString(ProgressionStatus status);
const char* ToString(ResourceFlow flow);

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Starts the service; events sent before it are delivered now.
  virtual void Initialize() = 0;
  virtual void DesignEvent(std::string_view name) = 0;
  virtual void DesignEvent(std::string_view name, float value) = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view name) = 0;
  // A currency change: amount as given (callers pass it positive for sinks too).
  virtual void ResourceEvent(ResourceFlow flow, std::string_view currency, int amount, std::string_view itemType,
                             std::string_view itemId) = 0;
};

// Drops every event (the process-wide default).
class NullAnalytics final : public Analytics {
 public:
  void Initialize() override {}
  void DesignEvent(std::string_view) override {}
  void DesignEvent(std::string_view, float) override {}
  void ProgressionEvent(ProgressionStatus, std::string_view) override {}
  void ResourceEvent(ResourceFlow, std::string_view, int, std::string_view, std::string_view) override {}
};

// The process-wide service (set once by the application; a NullAnalytics until then).
Analytics& GetAnalytics();
void SetAnalytics(std::unique_ptr<Analytics> analytics);

}  // namespace engine::services
