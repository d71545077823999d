/*
 * Keeps the one analytics provider in a function-local pointer that starts as a NullAnalytics and
 * is never left null, so GetAnalytics can dereference it unchecked.
 */
#include "engine/services/Analytics.h"

namespace engine::services {
namespace {
std::unique_ptr<Analytics>& Global() {
  static std::unique_ptr<Analytics> analytics = std::make_unique<NullAnalytics>();
  return analytics;
}
}  // namespace

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return "Start";
}

const char* ToString(ResourceFlow flow) { return flow == ResourceFlow::Sink ? "Sink" : "Source"; }

Analytics& GetAnalytics() { return *Global(); }

void SetAnalytics(std::unique_ptr<Analytics> analytics) {
  // The assignment destroys the previous provider, so a reference kept from an earlier
  // GetAnalytics dangles afterwards.
  Global() = analytics ? std::move(analytics) : std::make_unique<NullAnalytics>();
}

}  // namespace engine::services
