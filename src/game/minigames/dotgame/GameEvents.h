#pragma once
// The dot game's static events, each with a sender value: OnCountChange (the line's new length),
// OnLevelComplete, PlaySound (a clip name). Listeners subscribe under an owner when they are enabled
// and unsubscribe with that owner when disabled or destroyed; raising copies the list first, so a
// listener may subscribe or unsubscribe others.
#include <functional>
#include <string>
#include <utility>
#include <vector>

template <typename T>
class GameEvent {
 public:
  void Subscribe(const void* owner, std::function<void(const T&)> fn) { listeners_.push_back({owner, std::move(fn)}); }
  void Unsubscribe(const void* owner) { std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; }); }
  void Raise(const T& sender) const {
    auto copy = listeners_;
    for (auto& [owner, fn] : copy)
      if (Subscribed(owner)) fn(sender);
  }
  size_t Count() const { return listeners_.size(); }

 private:
  bool Subscribed(const void* owner) const {
    for (const auto& l : listeners_)
      if (l.first == owner) return true;
    return false;
  }
  std::vector<std::pair<const void*, std::function<void(const T&)>>> listeners_;
};

struct GameEvents {
  static GameEvent<int> OnCountChange;
  static GameEvent<int> OnLevelComplete;  // sender: the finished level number
  static GameEvent<std::string> PlaySound;
  // Removes every listener of an owner from all three.
  static void UnsubscribeAll(const void* owner) {
    OnCountChange.Unsubscribe(owner);
    OnLevelComplete.Unsubscribe(owner);
    PlaySound.Unsubscribe(owner);
  }
};
