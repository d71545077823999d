#pragma once
// The finished requests of an HTTP backend, waiting for their callbacks. Both backends deliver the
// same way: a Poll answers only what was finished when its delivery began (a request made by a
// callback answers at the next Poll), and a cancel drops an answer not yet delivered.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace engine::net::detail {

template <typename Request>
class Answers {
 public:
  void Add(std::unique_ptr<Request> r) { ready_.push_back(std::move(r)); }

  // Runs the callbacks of what was ready when the call began.
  void Deliver() {
    delivering_ = std::move(ready_);
    ready_.clear();
    while (!delivering_.empty()) {
      auto r = std::move(delivering_.front());
      delivering_.pop_front();
      if (r->callback) r->callback(r->response);
    }
  }

  // Drops the answer of request `id` if it is waiting; whether it was.
  template <typename Id>
  bool Drop(Id id) {
    for (auto* queue : {&ready_, &delivering_}) {
      auto it = std::find_if(queue->begin(), queue->end(), [id](const auto& r) { return r->id == id; });
      if (it != queue->end()) {
        queue->erase(it);
        return true;
      }
    }
    return false;
  }

  bool AnyReady() const { return !ready_.empty(); }
  size_t Count() const { return ready_.size() + delivering_.size(); }

 private:
  std::deque<std::unique_ptr<Request>> ready_;       // finished, delivered by the next Poll
  std::deque<std::unique_ptr<Request>> delivering_;  // being delivered by this Poll
};

}  // namespace engine::net::detail
