#pragma once
// Typed signals: a named, process-wide event channel with zero or more payload values.
// A signal type derives from Signal<Args...> (for example `struct RemoveNoteSignal : Signal<int32_t> {}`);
// its one instance comes from Signals::Get<T>() (Signals.h).
//
// Components listen through Listen: the listener is tied to the component and goes by itself as its
// disable (Until::Disabled, for listeners added in OnEnable) or destroy (Until::Destroyed, for
// listeners added in Awake) begins; there is no removal to write and none to forget.
//
//   void CoinText::Awake() { Signals::Get<UpdateCoinSignal>().Listen(this, &CoinText::Refresh,
//   engine::Until::Destroyed); }
//
// AddListener / RemoveListener are for receivers that are not components (tests, plain objects):
// the caller pairs them, and a receiver that goes without removing its listener leaves a dangling
// entry.
//
// Dispatch during dispatch: a listener may add or remove listeners (of this or any signal) and may
// dispatch again. A listener added during a dispatch is first called by the next dispatch; a listener
// removed during a dispatch is not called by it any more if its turn has not come yet (so a listener
// may destroy another receiver that removes itself on the way out).
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

// One listener: a receiver object and one of its member functions, or a free function.
// Two handlers are equal when they name the same receiver and the same operation, so a fresh value
// built for removal matches the one that was added.
template <typename... Args>
class SignalHandler {
 public:
  // Member function of C called on `receiver` (R is C or derives from it).
  template <typename R, typename C>
  SignalHandler(R* receiver, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, R>, "the receiver must be of the class that declares the method");
    BindMember(static_cast<C*>(receiver), method);
  }
  template <typename R, typename C>
  SignalHandler(const R* receiver, void (C::*method)(Args...) const) {
    static_assert(std::is_base_of_v<C, R>, "the receiver must be of the class that declares the method");
    BindMember(static_cast<const C*>(receiver), method);
  }
  // Free function (or captureless lambda converted to a function pointer).
  explicit SignalHandler(void (*function)(Args...)) {
    using F = void (*)(Args...);
    Store(function);
    opType_ = &typeid(F);
    same_ = &SameOp<F>;
    call_ = [](const void*, const Storage& op, Args... args) { Load<F>(op)(args...); };
  }

  void operator()(Args... args) const { call_(receiver_, op_, args...); }

  friend bool operator==(const SignalHandler& a, const SignalHandler& b) {
    return a.receiver_ == b.receiver_ && *a.opType_ == *b.opType_ && a.same_(a.op_, b.op_);
  }

 private:
  // Room for any member-function pointer of single or multiple inheritance.
  struct alignas(std::max_align_t) Storage {
    unsigned char bytes[2 * sizeof(void*) + sizeof(std::max_align_t)];
  };
  using Call = void (*)(const void* receiver, const Storage& op, Args... args);
  using Same = bool (*)(const Storage& a, const Storage& b);

  template <typename M>
  void Store(M op) {
    static_assert(sizeof(M) <= sizeof(Storage) && std::is_trivially_copyable_v<M>);
    std::memset(op_.bytes, 0, sizeof op_.bytes);
    std::memcpy(op_.bytes, &op, sizeof(M));
  }
  template <typename M>
  static M Load(const Storage& s) {
    M op;
    std::memcpy(&op, s.bytes, sizeof(M));
    return op;
  }
  template <typename M>
  static bool SameOp(const Storage& a, const Storage& b) {
    return Load<M>(a) == Load<M>(b);
  }
  template <typename C, typename M>
  void BindMember(C* receiver, M method) {
    Store(method);
    receiver_ = receiver;
    opType_ = &typeid(M);
    same_ = &SameOp<M>;
    call_ = [](const void* r, const Storage& op, Args... args) {
      (const_cast<C*>(static_cast<const C*>(r))->*Load<M>(op))(args...);
    };
  }

  const void* receiver_ = nullptr;
  Storage op_{};
  const std::type_info* opType_ = nullptr;
  Same same_ = nullptr;
  Call call_ = nullptr;
};

// Common base of every signal instance (the hub keeps them by their type).
class SignalBase {
 public:
  virtual ~SignalBase() = default;
  // Number of listeners currently registered (removed-but-not-yet-compacted ones excluded).
  virtual int ListenerCount() const = 0;

 protected:
  SignalBase() = default;
  SignalBase(const SignalBase&) = delete;
  SignalBase& operator=(const SignalBase&) = delete;
};

template <typename... Args>
class Signal : public SignalBase {
 public:
  using Handler = SignalHandler<Args...>;

  // Appends a listener of `owner`'s, removed as the owner's disable (Until::Disabled) or destroy
  // (Until::Destroyed) begins. The signal may go first (a static one at exit): then nothing is left to remove.
  template <typename R, typename M>
  void Listen(R* owner, M method, engine::Until until) {
    static_assert(std::is_base_of_v<engine::Component, R>, "owned listeners belong to components");
    const uint64_t id = Append(Handler(owner, method));
    owner->Tie(until, [signal = std::weak_ptr<Signal*>(self_), id] {
      if (auto s = signal.lock()) (*s)->RemoveWhere([id](const Entry& e) { return e.id == id; });
    });
  }

  // Appends the listener; adding the same one twice makes it run twice per dispatch.
  void AddListener(const Handler& handler) { Append(handler); }
  template <typename R, typename M>
  void AddListener(R* receiver, M method) {
    AddListener(Handler(receiver, method));
  }
  void AddListener(void (*function)(Args...)) { AddListener(Handler(function)); }

  // Removes the last registered entry equal to the handler; a handler never added is ignored.
  void RemoveListener(const Handler& handler) {
    RemoveWhere([&handler](const Entry& e) { return e.handler == handler; });
  }
  template <typename R, typename M>
  void RemoveListener(R* receiver, M method) {
    RemoveListener(Handler(receiver, method));
  }
  void RemoveListener(void (*function)(Args...)) { RemoveListener(Handler(function)); }

  // Calls every listener in registration order before returning; with none it does nothing.
  void Dispatch(Args... args) {
    const size_t count = entries_.size();  // listeners added from here on wait for the next dispatch
    ++dispatchDepth_;
    struct Exit {
      Signal* self;
      ~Exit() {
        if (--self->dispatchDepth_ == 0 && self->hasDead_) self->Compact();
      }
    } exit{this};
    for (size_t i = 0; i < count; ++i) {
      if (!entries_[i].live) continue;
      const Handler handler = entries_[i].handler;  // the call may grow the vector under us
      handler(args...);
    }
  }

  int ListenerCount() const override {
    int n = 0;
    for (const Entry& e : entries_) n += e.live ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    Handler handler;
    uint64_t id;
    bool live;
  };
  uint64_t Append(const Handler& handler) {
    entries_.push_back({handler, ++lastId_, true});
    return lastId_;
  }
  // Removes the last live entry that matches.
  template <typename P>
  void RemoveWhere(P matches) {
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& e = entries_[i];
      if (!e.live || !matches(e)) continue;
      if (dispatchDepth_ > 0) {
        e.live = false;  // compacted when the outermost dispatch ends: indices stay stable meanwhile
        hasDead_ = true;
      } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    hasDead_ = false;
  }

  std::vector<Entry> entries_;
  uint64_t lastId_ = 0;
  std::shared_ptr<Signal*> self_ = std::make_shared<Signal*>(this);  // held weakly by owned listeners
  int dispatchDepth_ = 0;
  bool hasDead_ = false;
};
