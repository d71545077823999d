#include "game/framework/GameSignals.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

struct Receiver {
  std::string name;
  void OnPing() { calls.push_back(name); }
  void OnPong() { calls.push_back(name + ".pong"); }
  void OnLane(int32_t lane) { calls.push_back(name + ":" + std::to_string(lane)); }
  void OnName(const std::string& s) const { calls.push_back(name + ":" + s); }
};

// Adds nothing to Receiver; it lets a handler be built from a derived pointer with a base member
// function.
struct Derived : Receiver {};

void FreePing() { calls.push_back("free"); }

struct PingSignal : Signal<> {};
struct LaneSignal : Signal<int32_t> {};

class SignalTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  PingSignal ping;  // a private instance per test: the hub's instances are process-wide
};

TEST_F(SignalTest, ListenersRunInRegistrationOrderWithThePayload) {
  Receiver a{"a"}, b{"b"};
  LaneSignal lane;
  lane.AddListener(&a, &Receiver::OnLane);
  lane.AddListener(&b, &Receiver::OnLane);
  lane.Dispatch(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "b:3"}));

  OnSelectSong song;
  song.AddListener(&a, &Receiver::OnName);  // const member function
  song.Dispatch("bopeebo");
  EXPECT_EQ(calls.back(), "a:bopeebo");
}

TEST_F(SignalTest, FreshEqualHandlerRemovesExactlyThatListener) {
  Receiver a{"a"}, b{"b"};
  ping.AddListener(&a, &Receiver::OnPing);
  ping.AddListener(&a, &Receiver::OnPong);
  ping.AddListener(&b, &Receiver::OnPing);
  ping.AddListener(&FreePing);

  ping.RemoveListener(SignalHandler<>(&a, &Receiver::OnPing));  // built anew: same receiver and operation
  ping.RemoveListener(&b, &Receiver::OnPong);                   // never added: ignored
  ping.RemoveListener(&FreePing);
  ping.Dispatch();
  // Four were added and two removed. The OnPong entry of a stays although it shares its receiver
  // with the removed OnPing.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.pong", "b"}));
  EXPECT_EQ(ping.ListenerCount(), 2);

  ping.RemoveListener(&a, &Receiver::OnPong);
  ping.RemoveListener(&b, &Receiver::OnPing);
  calls.clear();
  ping.Dispatch();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ping.ListenerCount(), 0);
}

TEST_F(SignalTest, DuplicatesRunTwiceAndRemovalTakesTheLastEqualEntry) {
  Receiver a{"a"}, b{"b"};
  ping.AddListener(&a, &Receiver::OnPing);
  ping.AddListener(&b, &Receiver::OnPing);
  ping.AddListener(&a, &Receiver::OnPing);
  ping.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

  // One call removes one entry, not both equal ones. Taking the front entry instead would leave b
  // before a.
  ping.RemoveListener(&a, &Receiver::OnPing);
  calls.clear();
  ping.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));  // the first "a" stays in front of "b"
}

TEST_F(SignalTest, HandlerEqualityIsReceiverAndOperation) {
  Derived d;
  Receiver other;
  using H = SignalHandler<>;
  // The same object reached through a derived and a base pointer has to compare equal, or a
  // listener added through one could not be removed through the other.
  EXPECT_TRUE(H(&d, &Receiver::OnPing) == H(static_cast<Receiver*>(&d), &Receiver::OnPing));
  EXPECT_FALSE(H(&d, &Receiver::OnPing) == H(&d, &Receiver::OnPong));
  EXPECT_FALSE(H(&d, &Receiver::OnPing) == H(&other, &Receiver::OnPing));
  EXPECT_FALSE(H(&d, &Receiver::OnPing) == H(&FreePing));
  EXPECT_TRUE(H(&FreePing) == H(&FreePing));
}

// Reentrancy: a listener that removes a later one, adds one, and dispatches again.
struct Meddler {
  PingSignal* signal;
  Receiver* victim;
  Receiver* late;
  int depth = 0;
  void OnPing() {
    calls.push_back("meddler");
    // Only the first call changes the list; without this return the nested dispatch would call
    // itself without end. The counter is not reset, so later dispatches also stop here.
    if (depth++ > 0) return;
    // Both changes come before the nested dispatch, so that one already runs without the victim
    // and with the late listener.
    signal->RemoveListener(victim, &Receiver::OnPing);
    signal->AddListener(late, &Receiver::OnPing);
    signal->Dispatch();  // nested: sees the list as it is now
  }
};

TEST_F(SignalTest, ChangesDuringADispatchAreSafeAndTakeEffectAsDocumented) {
  Receiver victim{"victim"}, late{"late"}, tail{"tail"};
  Meddler m{&ping, &victim, &late};
  ping.AddListener(&m, &Meddler::OnPing);
  ping.AddListener(&victim, &Receiver::OnPing);
  ping.AddListener(&tail, &Receiver::OnPing);
  ping.Dispatch();
  // Outer: meddler, (nested: meddler, tail, late), victim skipped, tail: the outer call itself never runs "late".
  EXPECT_EQ(calls, (std::vector<std::string>{"meddler", "meddler", "tail", "late", "tail"}));
  // Three were registered; the victim left and late joined.
  EXPECT_EQ(ping.ListenerCount(), 3);

  calls.clear();
  // depth is 2 by now, so the meddler only records its call, and late runs as an ordinary entry at
  // the end.
  ping.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"meddler", "tail", "late"}));
}

// Removes its own entry while the signal is still in the middle of calling it.
struct SelfRemover {
  PingSignal* signal;
  void OnPing() {
    calls.push_back("self");
    signal->RemoveListener(this, &SelfRemover::OnPing);
  }
};

TEST_F(SignalTest, ListenerMayRemoveItself) {
  SelfRemover s{&ping};
  Receiver after{"after"};
  ping.AddListener(&s, &SelfRemover::OnPing);
  ping.AddListener(&after, &Receiver::OnPing);
  // The first pass must still reach "after", although the entry before it vanishes during the
  // walk; the second pass finds only "after".
  ping.Dispatch();
  ping.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "after", "after"}));
}

TEST(SignalsHub, OneInstancePerTypeForTheWholeProcess) {
  EXPECT_EQ(&Signals::Get<UpdateCoinSignal>(), &Signals::Get<UpdateCoinSignal>());
  // The two signal types are unrelated, so their addresses are compared through the common base.
  EXPECT_NE(static_cast<SignalBase*>(&Signals::Get<UpdateCoinSignal>()),
            static_cast<SignalBase*>(&Signals::Get<NotEnoughCoinSignal>()));

  calls.clear();
  Receiver a{"a"};
  Signals::Get<RemoveNoteSignal>().AddListener(&a, &Receiver::OnLane);
  // The total covers the whole hub, so this holds only if no other code in the process has left a
  // listener behind.
  EXPECT_EQ(Signals::TotalListenerCount(), 1);
  Signals::Get<RemoveNoteSignal>().Dispatch(2);
  // This must happen before a goes out of scope, as the hub's signal lives on. The dispatch of 1
  // that follows leaves no record.
  Signals::Get<RemoveNoteSignal>().RemoveListener(&a, &Receiver::OnLane);
  Signals::Get<RemoveNoteSignal>().Dispatch(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2"}));
  EXPECT_EQ(Signals::TotalListenerCount(), 0);
}

// Owned listeners: a component that listens and never removes anything.
struct CoinWatcher : engine::Component {
  engine::Until until;
  PingSignal* extra = nullptr;  // a signal of the test's own, when set
  int heard = 0;
  explicit CoinWatcher(engine::Until u) : until(u) {}
  void Awake() override {
    if (until == engine::Until::Destroyed) Listen();
  }
  void OnEnable() override {
    if (until == engine::Until::Disabled) Listen();
  }
  void Listen() {
    Signals::Get<UpdateCoinSignal>().Listen(this, &CoinWatcher::OnCoin, until);
    if (extra) extra->Listen(this, &CoinWatcher::OnCoin, until);
  }
  void OnCoin() { ++heard; }
};

class OwnedListenerTest : public ::testing::TestWithParam<engine::Until> {
 protected:
  void SetUp() override { scene.SetActive(true); }
  engine::Scene scene{"Signals"};
};

// The fault this mends: a receiver destroyed without removing its listener left a dangling entry,
// and the next dispatch called into freed memory.
TEST_P(OwnedListenerTest, AComponentThatGoesTakesItsListenerWithIt) {
  const engine::Until until = GetParam();
  engine::Node* root = scene.CreateRoot("root");
  auto* watcher = root->AddChild(engine::Node::Create("coin"))->AddComponent<CoinWatcher>(until);
  auto& coin = Signals::Get<UpdateCoinSignal>();
  coin.Dispatch();
  EXPECT_EQ(watcher->heard, 1);
  EXPECT_EQ(coin.ListenerCount(), 1);

  // Disabled: a listener tied to the disable goes; one tied to the destroy keeps hearing.
  root->SetActive(false);
  coin.Dispatch();
  const bool keepsListening = until == engine::Until::Destroyed;
  EXPECT_EQ(watcher->heard, keepsListening ? 2 : 1);
  root->SetActive(true);  // enabled again: listening once, not twice
  coin.Dispatch();
  EXPECT_EQ(watcher->heard, keepsListening ? 3 : 2);
  EXPECT_EQ(coin.ListenerCount(), 1);

  engine::Destroy(root);
  engine::frame::DestroyPending();  // the watcher is freed here
  coin.Dispatch();
  EXPECT_EQ(coin.ListenerCount(), 0);
  EXPECT_EQ(Signals::TotalListenerCount(), 0);
}

TEST_P(OwnedListenerTest, ASignalThatGoesFirstLeavesNothingToRemove) {
  engine::Node* root = scene.CreateRoot("root");
  root->SetActive(false);
  auto signal = std::make_unique<PingSignal>();
  auto* watcher = root->AddComponent<CoinWatcher>(GetParam());
  watcher->extra = signal.get();
  root->SetActive(true);  // Awake and OnEnable: it listens to both
  signal->Dispatch();
  EXPECT_EQ(watcher->heard, 1);
  signal.reset();
  engine::Destroy(root);
  engine::frame::DestroyPending();  // unties from a signal that is gone (caught by ASan if touched)
  EXPECT_EQ(Signals::TotalListenerCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLifetimes, OwnedListenerTest,
                         ::testing::Values(engine::Until::Disabled, engine::Until::Destroyed), [](const auto& info) {
                           return info.param == engine::Until::Disabled ? "UntilDisabled" : "UntilDestroyed";
                         });

}  // namespace
