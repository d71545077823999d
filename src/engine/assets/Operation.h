#pragma once
// Handles of the remote catalog's asynchronous operations. An operation starts Running and ends
// once, Succeeded or Failed; game code polls Status() and PercentComplete() each frame, or sets
// OnCompleted. Every callback runs on the frame thread inside RemoteCatalog::Poll, never inside
// the call that started the operation. Handles are shared: keep the pointer as long as needed and
// give it to RemoteCatalog::Release when its assets may go.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::assets {

enum class OpStatus { Running, Succeeded, Failed };

namespace detail {
struct Mailbox;
// Bytes of one file an operation waits for: its size and how much of it is on the device.
struct FileProgress {
  uint64_t size = 0;
  uint64_t done = 0;
};
}  // namespace detail

class Operation : public std::enable_shared_from_this<Operation> {
 public:
  virtual ~Operation() = default;

  OpStatus Status() const { return status_; }
  bool IsDone() const { return status_ != OpStatus::Running; }
  // The download percentage, 0 to 1: bytes of the operation's files on the device over their
  // total; 1 once it succeeded (also when there was nothing to download).
  float PercentComplete() const;
  // Why it failed, one line; empty otherwise.
  const std::string& Error() const { return error_; }
  // Runs once after the operation ended (at the next Poll if it already has).
  void OnCompleted(std::function<void(Operation&)> callback);

 protected:
  Operation() = default;

 private:
  friend class RemoteCatalog;
  void Finish(bool ok, std::string error);

  OpStatus status_ = OpStatus::Running;
  std::string error_;
  std::vector<std::function<void(Operation&)>> callbacks_;
  std::shared_ptr<detail::Mailbox> mailbox_;
  std::vector<std::shared_ptr<const detail::FileProgress>> files_;
  std::vector<std::string> heldKeys_;  // keys whose assets this handle keeps (reference counts)
  bool released_ = false;              // its references are dropped
  bool releaseWhenDone_ = false;       // released while still running
  bool autoRelease_ = false;
};

// An operation with a result, readable once it ended.
template <typename T>
class ResultOperation : public Operation {
 public:
  const T& Result() const { return result_; }

 private:
  friend class RemoteCatalog;
  T result_{};
};

}  // namespace engine::assets
