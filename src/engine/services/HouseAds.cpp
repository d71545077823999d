/*
 * Simulates advertisement loads with timers and random fill draws, shows a filled one as a
 * full-screen node tree and reports its life through events. The provider and the screen's
 * component share one HouseAdsState: provider calls start loads and open the screen, while the
 * component's frame updates advance the countdown and may close it. Loads have no callback of
 * their own; Refresh compares their due times with the clock when a load request, a readiness
 * query or a Show call needs the answer. Initialize has to come first, since loads are refused
 * before it.
 */
#include "engine/services/HouseAds.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine::services {
namespace detail {

// Declared ahead because the state points to its view, while the view's inline methods need the
// complete state.
class HouseAdView;

// Everything the provider and its screen share; the screen holds it too, so a tap that arrives
// after the provider went away finds a closed state instead of a dangling pointer.
struct HouseAdsState {
  using Kind = HouseAds::Kind;

  HouseAdsConfig config;
  AdEvents events;
  std::vector<HouseAd> ads;
  std::string fallbackTitle;
  // Counts up across showings; Open takes it modulo the list size, so three advertisements come as
  // 0, 1, 2, 0.
  size_t nextAd = 0;
  std::map<std::filesystem::path, std::shared_ptr<const render::Sprite>> pictures;  // nullptr: unreadable
  bool initialized = false;
  bool paused = false;
  // Must stay non-zero: the shifts and XORs in Roll turn 0 into 0 again, so the constructor
  // replaces a seed of 0 with 1.
  uint64_t rng = 1;

  bool interLoading = false;
  // Result of the draw made when the load was requested; Refresh copies it to interReady once
  // interDoneAt has passed.
  bool interFilled = false;
  bool interReady = false;
  double interDoneAt = 0;
  bool rewardedReady = false;
  // Clock time of the next rewarded draw. A miss moves it on; Initialize and the closing of a
  // rewarded video set it anew.
  double rewardedNextAt = 0;

  Kind showing = Kind::None;
  std::string title;
  std::string placement;
  // Neither pointer owns anything: the scene owns the node tree, so Drop has to clear both when
  // the tree goes.
  Node* overlay = nullptr;
  HouseAdView* view = nullptr;
  // Sum of the unpaused frame times since opening; the countdown and the reward are both measured
  // from it.
  double elapsed = 0;
  // This flag and the next let their events fire at most once per showing; Open resets both.
  bool opened = false;
  bool rewarded = false;

  static double Now() { return engine::Time().realTime; }
  double Duration() const {
    return showing == Kind::Rewarded ? config.rewardedDurationSec : config.interstitialCloseAfterSec;
  }
  double Left() const { return showing == Kind::None ? 0 : std::max(0.0, Duration() - elapsed); }
  // A rewarded video may be left at any moment, an interstitial only after its countdown: with 3
  // seconds configured and 2.5 elapsed, Left is 0.5 and the answer is no.
  bool CanClose() const { return showing == Kind::Rewarded || (showing == Kind::Interstitial && Left() <= 0); }

  // One fill draw (xorshift64*), so a seed gives the same fills every run.
  bool Roll() {
    // The certain cases return before the generator moves, so they use up no draw.
    if (config.fillRate >= 1) return true;
    if (config.fillRate <= 0) return false;
    rng ^= rng >> 12;
    rng ^= rng << 25;
    rng ^= rng >> 27;
    // The shift leaves 53 bits, which a double holds exactly; dividing by 2^53 gives a value from
    // 0 up to but not including 1. At a fillRate of 0.25, a draw of 0.2 fills and one of 0.25 does
    // not.
    const double u = static_cast<double>((rng * 2685821657736338717ULL) >> 11) / 9007199254740992.0;
    return u < config.fillRate;
  }

  // Brings the loads up to the current time.
  void Refresh() {
    const double now = Now();
    if (interLoading && now >= interDoneAt) {
      // Cleared whether or not the load was filled, so LoadInterstitial accepts a new request
      // after a miss.
      interLoading = false;
      interReady = interFilled;
      if (!interFilled) log::Info("house ads: the interstitial load brought no advertisement");
    }
    if (!initialized || !config.rewardedAvailable || rewardedReady || showing == Kind::Rewarded) return;
    // The floor keeps the step positive; with a step of 0, failing draws would never move
    // rewardedNextAt past now.
    const double step = std::max(config.rewardedLoadSec, 0.05);
    // Catches up on the draws that fell due since the last call. With a step of 2, a due time of
    // 10 and now at 15, misses at 10, 12 and 14 leave the next draw at 16; a hit ends the loop at
    // once.
    while (!rewardedReady && rewardedNextAt <= now) {
      if (Roll()) rewardedReady = true;
      else rewardedNextAt += step;
    }
  }

  std::shared_ptr<const render::Sprite> Picture(const std::filesystem::path& path) {
    if (path.empty()) return nullptr;
    auto it = pictures.find(path);
    if (it != pictures.end()) return it->second;
    std::shared_ptr<const render::Sprite> sprite;
    if (auto texture = render::Texture::Load(path))
      sprite = std::make_shared<render::Sprite>(render::Sprite::FromTexture(texture));
    // A failed load is stored as well, so an unreadable file is tried once and not at each
    // showing.
    pictures[path] = sprite;
    return sprite;
  }

  void Open(Kind kind, std::string_view where, const std::shared_ptr<HouseAdsState>& self);
  void Tick(double dt);
  // Called from the view's Start, or from Close if that comes first. The flag is set before the
  // handler runs, so a handler that calls Close does not raise the event twice.
  void RaiseOpened() {
    if (opened) return;
    opened = true;
    auto fn = showing == Kind::Rewarded ? events.onRewardedOpened : events.onInterstitialOpened;
    if (fn) fn();
  }
  bool Close();
  // Forgets the screen without events (it was destroyed under us, or the provider goes away).
  void Drop() {
    // Releases the keys only if an advertisement was holding them; a Drop with nothing showing
    // leaves the input alone.
    if (showing != Kind::None) input::Input::Instance().SetKeysCaptured(false);
    showing = Kind::None;
    overlay = nullptr;
    view = nullptr;
    title.clear();
  }
};

// Drives the countdown of the advertisement on screen.
class HouseAdView : public Component {
 public:
  std::shared_ptr<HouseAdsState> state;
  ui::Text* countdown = nullptr;
  ui::Image* progress = nullptr;
  Node* closeButton = nullptr;

  void Start() override {
    if (state && state->view == this) state->RaiseOpened();
  }
  void Update() override {
    // A view the state no longer points to must not advance the countdown of a newer screen.
    if (!state || state->view != this) return;
    state->Tick(engine::Time().unscaledDeltaTime);
    // Escape (or a controller's B) does what the close button does, once it may: a player on keys
    // or a controller alone has no other way back to the game.
    const auto& keys = input::Input::Instance();
    // The state is tested again because the reward handler run by Tick may have closed the
    // advertisement, which resets it.
    if (state && (keys.CapturedKeyDown("Escape") || keys.CapturedKeyDown("PadB"))) state->Close();
  }
  void OnDestroy() override {
    // Applies when the tree is destroyed from elsewhere; Close and the provider's destructor
    // detach the view beforehand.
    if (state && state->view == this) state->Drop();
    state.reset();
  }
  void Show() const {
    if (!state) return;
    const double left = state->Left();
    const bool rewarded = state->showing == HouseAds::Kind::Rewarded;
    // Rounded up, so 2.1 seconds left reads 3 and the number does not reach 0 while time remains.
    const int seconds = static_cast<int>(std::ceil(left));
    if (countdown) {
      if (rewarded) countdown->text = left > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
      else countdown->text = left > 0 ? "Close in " + std::to_string(seconds) : "";
    }
    if (progress) {
      const double d = state->Duration();
      // A duration of 0 cannot be divided by; its bar is drawn full.
      progress->fill.amount = d > 0 ? static_cast<float>(std::min(1.0, state->elapsed / d)) : 1.f;
    }
    // Runs every frame, so the node is touched only when its state has to change.
    if (closeButton && closeButton->ActiveSelf() != state->CanClose()) closeButton->SetActive(state->CanClose());
  }
};

void HouseAdsState::Tick(double dt) {
  if (showing == Kind::None) return;
  if (!paused) elapsed += dt;
  if (showing == Kind::Rewarded && !rewarded && elapsed >= config.rewardedDurationSec) {
    // Stays set until the next Open, so the reward is paid once however long the screen stays up
    // afterwards.
    rewarded = true;
    auto fn = events.onRewarded;
    if (fn) fn(AdReward{placement, "house", 1});
  }
  // The reward handler may have closed the screen, which clears view.
  if (view) view->Show();
}

// Takes the screen down first and raises the closed event last, so the handler already finds
// nothing showing and may open another advertisement.
bool HouseAdsState::Close() {
  if (showing == Kind::None || !CanClose()) return false;
  RaiseOpened();  // closed from code before its first frame: keep the order of events
  const Kind kind = showing;
  // Saved here because Drop clears the member. Detaching the view turns its later Update and
  // OnDestroy into no-ops.
  Node* o = overlay;
  if (view) view->state.reset();
  Drop();
  if (o) engine::Destroy(o);
  // The next rewarded load counts from the close, not from the opening.
  if (kind == Kind::Rewarded) rewardedNextAt = Now() + config.rewardedLoadSec;
  auto fn = kind == Kind::Rewarded ? events.onRewardedClosed : events.onInterstitialClosed;
  if (fn) fn();
  return true;
}

namespace {

// The parent takes ownership of the new node; the returned pointer only refers to it.
Node* AddRect(Node* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos) {
  auto n = Node::Create(name);
  n->AddComponent<ui::RectTransform>()->SetAnchored(anchor, pivot, size, pos);
  return parent->AddChild(std::move(n));
}

Node* AddStretched(Node* parent, const char* name) {
  auto n = Node::Create(name);
  n->AddComponent<ui::RectTransform>()->Stretch();
  return parent->AddChild(std::move(n));
}

ui::Text* AddText(Node* node, std::string text, float size, render::HAlign h, bool bold) {
  auto* t = node->AddComponent<ui::Text>();
  t->text = std::move(text);
  t->style.size = size;
  t->style.halign = h;
  t->style.valign = render::VAlign::Middle;
  t->style.wrap = true;
  t->bold = bold;
  return t;
}

}  // namespace

// Callers check that nothing is showing and spend the readiness flag before they come here.
void HouseAdsState::Open(Kind kind, std::string_view where, const std::shared_ptr<HouseAdsState>& self) {
  HouseAd ad{fallbackTitle, {}};
  if (!ads.empty()) ad = ads[nextAd++ % ads.size()];
  // Kind and elapsed time have to be set before v->Show() below, which reads them through Left and
  // CanClose.
  showing = kind;
  title = ad.title;
  placement = std::string(where);
  elapsed = 0;
  opened = false;
  rewarded = false;

  auto root = Node::Create("HouseAd");
  root->AddComponent<ui::Canvas>()->sortingOrder = config.sortingOrder;
  AddStretched(root.get(), "AdBlocker")->AddComponent<ui::Blocker>();
  auto* backdrop = AddStretched(root.get(), "AdBackdrop")->AddComponent<ui::Image>();
  backdrop->color = {0.05f, 0.04f, 0.11f, 1};
  backdrop->raycastTarget = false;

  Node* card = AddRect(root.get(), "AdCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {980, 1320}, {0, 40});
  auto* cardImage = card->AddComponent<ui::Image>();
  cardImage->color = {0.16f, 0.12f, 0.30f, 1};
  cardImage->raycastTarget = false;
  Node* pictureNode = AddRect(card, "AdPicture", {0.5f, 1}, {0.5f, 1}, {940, 1040}, {0, -20});
  auto* picture = pictureNode->AddComponent<ui::Image>();
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  picture->sprite = Picture(ad.picture);
  if (!picture->sprite) picture->color = {0.98f, 0.33f, 0.45f, 1};
  AddText(AddRect(card, "AdTitle", {0.5f, 0}, {0.5f, 0}, {940, 200}, {0, 40}), ad.title, 84, render::HAlign::Center,
          true);

  AddText(AddRect(root.get(), "AdLabel", {0, 1}, {0, 1}, {300, 70}, {40, -50}), "Ad", 40, render::HAlign::Left, true)
      ->color = {1, 0.85f, 0.25f, 1};
  ui::Text* countdown = AddText(AddRect(root.get(), "AdCountdown", {1, 1}, {1, 1}, {520, 70}, {-40, -200}), "", 44,
                                render::HAlign::Right, false);

  Node* bar = AddRect(root.get(), "AdProgressBack", {0.5f, 0}, {0.5f, 0}, {980, 24}, {0, 90});
  auto* barBack = bar->AddComponent<ui::Image>();
  barBack->color = {1, 1, 1, 0.15f};
  barBack->raycastTarget = false;
  auto* progress = AddStretched(bar, "AdProgress")->AddComponent<ui::Image>();
  progress->color = {0.36f, 0.88f, 0.90f, 1};
  progress->raycastTarget = false;
  progress->fill = {render::FillMethod::Horizontal, 0, render::FillOrigin::Left};

  Node* close = AddRect(root.get(), "AdClose", {1, 1}, {1, 1}, {130, 130}, {-40, -50});
  close->AddComponent<ui::Image>()->color = {1, 1, 1, 0.9f};
  // A weak reference keeps the button from holding the state alive; the lock in the handler keeps
  // it alive while Close runs.
  std::weak_ptr<HouseAdsState> weak = self;
  close->AddComponent<ui::Button>()->onClick.AddListener([weak] {
    if (auto s = weak.lock()) s->Close();
  });
  ui::Text* x = AddText(AddStretched(close, "AdCloseLabel"), "X", 72, render::HAlign::Center, true);
  x->color = {0.1f, 0.08f, 0.2f, 1};

  auto* v = root->AddComponent<HouseAdView>();
  v->state = self;
  v->countdown = countdown;
  v->progress = progress;
  v->closeButton = close;
  // Start and Update of the view do nothing unless the state points back to it.
  view = v;
  v->Show();  // the close button's first state, before the canvas first draws
  overlay = SceneManager::Instance().Persistent().AddRoot(std::move(root));
  input::Input::Instance().SetKeysCaptured(true);  // the game under the ad hears no keys either
}

}  // namespace detail

using detail::HouseAdsState;

HouseAds::HouseAds(HouseAdsConfig config) : state_(std::make_shared<HouseAdsState>()) {
  state_->config = config;
  state_->rng = config.seed ? config.seed : 1;
}

HouseAds::~HouseAds() {
  Node* o = state_->overlay;
  // The view is detached and the node pointer saved before Drop, in the same order as in Close.
  if (state_->view) state_->view->state.reset();
  state_->Drop();
  if (o) engine::Destroy(o);
}

void HouseAds::SetAds(std::vector<HouseAd> ads) {
  state_->ads = std::move(ads);
  state_->nextAd = 0;
}

void HouseAds::SetFallbackTitle(std::string fallbackTitle) { state_->fallbackTitle = std::move(fallbackTitle); }

// Only the first call has an effect. The flag is set before LoadInterstitial, which refuses to
// work without it, so the first interstitial needs no separate request.
void HouseAds::Initialize(std::string_view appKey) {
  if (state_->initialized) return;
  state_->initialized = true;
  state_->rewardedNextAt = HouseAdsState::Now() + state_->config.rewardedLoadSec;
  log::Info("house ads: started for application key '{}' with {} advertisement(s)", appKey, state_->ads.size());
  LoadInterstitial();
}

void HouseAds::ValidateIntegration() {
  const HouseAdsConfig& c = state_->config;
  int unreadable = 0;
  std::error_code ec;
  // Counts paths that name no existing file; an advertisement with an empty path is not counted.
  // With the error_code overload a file system error counts as missing instead of throwing.
  for (const HouseAd& ad : state_->ads)
    if (!ad.picture.empty() && !std::filesystem::exists(ad.picture, ec)) ++unreadable;
  log::Info(
      "house ads: integration: {} advertisement(s), {} without a picture on disk; fill rate {}, rewarded videos {}",
      state_->ads.size(), unreadable, c.fillRate, c.rewardedAvailable ? "on" : "off");
}

void HouseAds::SetEvents(AdEvents events) { state_->events = std::move(events); }

void HouseAds::LoadInterstitial() {
  HouseAdsState& s = *state_;
  // Settles a load whose time has passed; otherwise interLoading would still be set and this
  // request would be ignored.
  s.Refresh();
  if (!s.initialized || s.interReady || s.interLoading) return;
  s.interLoading = true;
  s.interFilled = s.Roll();
  s.interDoneAt = HouseAdsState::Now() + s.config.interstitialLoadSec;
  s.Refresh();  // a load time of 0 fills at once
}

// Although const, the query may finish a pending load in the shared state.
bool HouseAds::IsInterstitialReady() const {
  state_->Refresh();
  return state_->interReady;
}

// Showing spends the loaded interstitial and closing it requests no other, so the caller has to
// call LoadInterstitial again.
void HouseAds::ShowInterstitial(std::string_view placement) {
  HouseAdsState& s = *state_;
  s.Refresh();
  if (s.showing != Kind::None || !s.interReady) {
    log::Warn("house ads: no interstitial to show{}", s.showing != Kind::None ? " (one is on screen)" : "");
    return;
  }
  s.interReady = false;
  s.Open(Kind::Interstitial, placement, state_);
}

bool HouseAds::IsRewardedVideoAvailable() const {
  state_->Refresh();
  return state_->rewardedReady;
}

void HouseAds::ShowRewardedVideo(std::string_view placement) {
  HouseAdsState& s = *state_;
  s.Refresh();
  if (s.showing != Kind::None || !s.rewardedReady) {
    log::Warn("house ads: no rewarded video to show{}",
              s.showing != Kind::None ? " (an advertisement is on screen)" : "");
    return;
  }
  // Spent before opening; Refresh makes no new draw while a rewarded video is showing.
  s.rewardedReady = false;
  s.Open(Kind::Rewarded, placement, state_);
}

// Holds the countdown only; load due times are compared with the clock regardless of this flag.
void HouseAds::OnApplicationPause(bool paused) { state_->paused = paused; }

HouseAds::Kind HouseAds::Showing() const { return state_->showing; }

double HouseAds::CountdownLeft() const { return state_->Left(); }

std::string HouseAds::ShowingTitle() const { return state_->title; }

bool HouseAds::Close() { return state_->Close(); }

const HouseAdsConfig& HouseAds::Config() const { return state_->config; }

}  // namespace engine::services
