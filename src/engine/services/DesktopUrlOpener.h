#pragma once
// Desktop URL opener: runs `program` (xdg-open) with the address as its only argument, directly
// (no shell), and reaps it in the background.
#include "engine/services/UrlOpener.h"

namespace engine::services {

class DesktopUrlOpener final : public UrlOpener {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool OpenUrl(std::string_view url) override;

 private:
  std::string program_;
};

}  // namespace engine::services
