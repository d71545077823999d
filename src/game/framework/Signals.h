#pragma once
// The signal hub: one process-wide instance per signal type, created by the first request and kept
// until the process ends (never destroyed, so a receiver may still remove its listener from a static
// destructor). Instances do not belong to any scene, so their listener lists survive scene changes.
//
//   Signals::Get<UpdateCoinSignal>().Listen(this, &CoinText::OnUpdateCoin, engine::Until::Disabled);  // OnEnable
//   Signals::Get<UpdateCoinSignal>().Dispatch();
// (the listener goes by itself as CoinText's disable begins; see Signal.h)
//
// Frame thread only; nothing is locked.
#include "game/framework/Signal.h"

#include <memory>
#include <typeindex>
#include <type_traits>

class Signals {
 public:
  Signals() = delete;

  // The one instance of signal type T (the same on every call).
  template <typename T>
  static T& Get() {
    static_assert(std::is_base_of_v<SignalBase, T>, "signal types derive from Signal<...>");
    static T& instance = static_cast<T&>(Obtain(typeid(T), [] { return std::unique_ptr<SignalBase>(new T()); }));
    return instance;
  }

  // Listeners over every signal created so far (tests use it to find receivers that forgot to remove theirs).
  static int TotalListenerCount();

 private:
  static SignalBase& Obtain(std::type_index type, std::unique_ptr<SignalBase> (*make)());
};
