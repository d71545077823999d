#pragma once
// Opening a web address in the system's browser. Only http and https addresses are opened
// (IsOpenableUrl); anything else is refused with one log line. The desktop provider starts
// xdg-open; the headless twin records the addresses it would have opened.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

// http:// or https:// (any case), a host, and no blanks or control characters.
bool IsOpenableUrl(std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Starts opening the address; false when it is refused or cannot be handed over.
  virtual bool OpenUrl(std::string_view url) = 0;
};

// Headless twin: records the addresses it accepts (refusing the same ones as the desktop provider).
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool OpenUrl(std::string_view url) override;
  std::vector<std::string> opened;
};

// The process-wide opener (set once by the application; a RecordingUrlOpener until then).
UrlOpener& GetUrlOpener();
void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

}  // namespace engine::services
