/*
 * Turns each analytics event into one line of JSON, queues it and appends the queue to a file. The
 * event methods build the line and pass it to Add, which calls Flush once Initialize has run. A
 * line leaves the queue only after it was written whole, so order is kept across failures and the
 * next event retries what is waiting.
 */
#include "engine/services/JsonlAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine::services {
namespace {

using Json = nlohmann::ordered_json;  // keys in the documented order

// An indent of -1 keeps the object on one line, and line breaks inside names are escaped, so an
// event cannot spread over several lines.
std::string Dump(const Json& j) {
  // Names may come from content files: invalid UTF-8 becomes U+FFFD instead of throwing.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The float as its shortest decimal form (0.1f is written 0.1, not 0.10000000149011612).
double Shortest(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

}  // namespace

JsonlAnalytics::JsonlAnalytics(const std::filesystem::path& dataDir, std::function<double()> clock, uint64_t fileBytes,
                               int keptFiles)
    : file_(dataDir / "analytics.jsonl"), clock_(std::move(clock)), fileBytes_(fileBytes), keptFiles_(keptFiles) {}

JsonlAnalytics::~JsonlAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

// Rounds to milliseconds, so 1.23456 becomes 1.235; without a clock the time is 0.
double JsonlAnalytics::Now() const { return clock_ ? std::round(clock_() * 1000.0) / 1000.0 : 0.0; }

void JsonlAnalytics::Initialize() {
  initialized_ = true;
  Flush();
}

void JsonlAnalytics::DesignEvent(std::string_view name) {
  Add(Dump(Json{{"t", Now()}, {"kind", "design"}, {"event", name}}));
}

void JsonlAnalytics::DesignEvent(std::string_view name, float value) {
  Json j{{"t", Now()}, {"kind", "design"}, {"event", name}};
  // JSON has no form for NaN or infinity.
  if (std::isfinite(value)) {
    j["value"] = Shortest(value);
  } else {
    log::Warn("analytics: design event \"{}\" has a non-finite value; sent without it", name);
  }
  Add(Dump(j));
}

void JsonlAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
  Add(Dump(Json{{"t", Now()}, {"kind", "progression"}, {"status", ToString(status)}, {"event", name}}));
}

void JsonlAnalytics::ResourceEvent(ResourceFlow flow, std::string_view currency, int amount, std::string_view itemType,
                                   std::string_view itemId) {
  Add(Dump(Json{{"t", Now()},
                {"kind", "resource"},
                {"flow", ToString(flow)},
                {"currency", currency},
                {"amount", amount},
                {"itemType", itemType},
                {"itemId", itemId}}));
}

// Makes room before adding, so the queue never exceeds kMaxPendingLines.
void JsonlAnalytics::Add(std::string line) {
  if (pending_.size() >= kMaxPendingLines) {
    pending_.pop_front();
    ++dropped_;
  }
  pending_.push_back(std::move(line));
  if (initialized_) Flush();
}

void JsonlAnalytics::Flush() {
  auto fail = [this](const std::string& why) {
    if (!failureReported_) {
      log::Error("analytics: cannot write {} ({}); events are kept in memory and retried with the next event",
                 file_.string(), why);
      failureReported_ = true;
    }
  };
  // The file is opened on first use and again after a failed reopening. A folder that cannot be
  // created shows up as the error of open.
  if (fd_ < 0) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return fail(std::strerror(errno));
  }
  while (!pending_.empty()) {
    const std::string& line = pending_.front();
    off_t before = ::lseek(fd_, 0, SEEK_END);
    // With a limit of 100, a file of 90 and a line of 20, the file is rotated first. An empty file
    // is not, so a line longer than the limit is still written.
    if (before > 0 && static_cast<uint64_t>(before) + line.size() > fileBytes_) {
      ::close(fd_);
      paths::RotateFiles(file_, keptFiles_);
      fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      if (fd_ < 0) return fail(std::strerror(errno));
      // The new file starts empty; a short write has to be cut back to here, not to the old file's
      // size.
      before = 0;
    }
    const ssize_t n = ::write(fd_, line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
      const std::string why = n < 0 ? std::strerror(errno) : "short write";
      // A line cut in half would corrupt the file for every reader: take it back and retry it whole.
      if (n > 0 && before >= 0 && ::ftruncate(fd_, before) != 0) {
        ::close(fd_);
        fd_ = -1;
      }
      return fail(why);
    }
    pending_.pop_front();
  }
  // Reached only with the queue empty, so the recovery is logged once and a later failure is
  // reported again.
  if (failureReported_) {
    log::Info("analytics: writing {} works again", file_.string());
    failureReported_ = false;
  }
}

}  // namespace engine::services
