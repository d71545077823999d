/*
 * Drives the UI event system with made-up pointer events and checks which widget answers, along
 * with the rectangle arithmetic behind the hits. The fixture loads a scene holding just a canvas,
 * and the tests hang their boxes on it. Pointer events go through Input one at a time and are
 * processed at once, so no frame has to run between the steps of a gesture. Listeners write into
 * locals of the test, which the assertions then read.
 */
#include "support/FrameHarness.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// A 1080x1920 canvas with helpers to place rectangles and send pointer events.
class UiTest : public ::testing::Test {
 protected:
  // The screen size is set before the canvas exists, and the frame must run before Find because it
  // loads the scene.
  void SetUp() override {
    Canvas::SetScreenSize(1080, 1920);
    SceneManager::Instance().Register("ui", [](Scene& s) { s.CreateRoot("canvas")->AddComponent<Canvas>(); });
    SceneManager::Instance().LoadScene("ui");
    frames.Frame();
    canvas = SceneManager::Instance().ActiveScene()->Find("canvas");
  }
  // Listeners hold references to locals of the test body, which are gone by now, so no pointer
  // event may be sent from here on.
  void TearDown() override { SceneManager::Instance().Shutdown(); }

  // Both anchors sit at the parent's lower left corner, so center is measured from there: {540,
  // 960} is the middle of the canvas. A caller that resets the anchors afterwards has the same
  // numbers count from the new corner. The parent keeps the node; the result is a plain pointer to
  // it.
  Node* Box(Node* parent, const char* name, Vec2 center, Vec2 size) {
    auto n = Node::Create(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = size;
    n->localPosition = {center.x, center.y, 0};
    n->AddComponent<Blocker>();
    return parent->AddChild(n);
  }
  // BeginFrame gets a list of one event, so a press and its release are handled by separate
  // Process calls, as if they came in different frames. The time is the test's own, not a clock's.
  void Send(input::EventType type, Vec2 p, double t, int pointer = 0) {
    input::InputEvent e;
    e.type = type;
    e.position = p;
    e.time = t;
    e.pointerId = pointer;
    input::Input::Instance().BeginFrame({e});
    EventSystem::Instance().Process();
  }
  void Tap(Vec2 p) {
    Send(input::EventType::PointerDown, p, 0);
    Send(input::EventType::PointerUp, p, 0.05);
  }
  testsupport::FrameHarness frames;  // loads the scene; the events below go to the event system by hand
  Node* canvas = nullptr;
};

TEST_F(UiTest, TopmostGraphicTakesTheTapAndBubblesToItsButton) {
  Node* under = Box(canvas, "under", {540, 960}, {400, 400});
  Node* over = Box(canvas, "over", {540, 960}, {200, 200});
  auto* buttonUnder = under->AddComponent<Button>();
  Node* label = Box(over, "label", {0, 0}, {50, 50});  // child without its own handler
  (void)label;
  auto* buttonOver = over->AddComponent<Button>();
  int clicksUnder = 0, clicksOver = 0;
  buttonUnder->onClick.AddListener([&] { ++clicksUnder; });
  buttonOver->onClick.AddListener([&] { ++clicksOver; });

  // "over" spans 440..640 across and "under" 340..740: the first tap lies in both, the second, at
  // 690, only in "under".
  Tap({540, 960});
  Tap({540 + 150, 960});  // outside "over", inside "under"
  EXPECT_EQ(clicksOver, 1);
  EXPECT_EQ(clicksUnder, 1);

  buttonOver->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(clicksOver, 1) << "a disabled button blocks without clicking";
  EXPECT_EQ(clicksUnder, 1);
}

TEST_F(UiTest, ReleaseOutsideThePressedButtonIsNotAClick) {
  auto* b = Box(canvas, "b", {200, 200}, {100, 100})->AddComponent<Button>();
  int clicks = 0, downs = 0, ups = 0;
  b->onClick.AddListener([&] { ++clicks; });
  b->onDown.AddListener([&](const PointerEvent&) { ++downs; });
  b->onUp.AddListener([&](const PointerEvent&) { ++ups; });
  Send(input::EventType::PointerDown, {200, 200}, 0);
  // The button spans 150..250 both ways, so this is far outside. It must still hear onUp, or it
  // would not learn that the finger holding it has gone.
  Send(input::EventType::PointerUp, {900, 900}, 0.1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(UiTest, TwoFingersHoldTwoButtonsAndReleaseEachTheirOwn) {
  // finger 1: down on A ........ up
  // finger 2:      down on B .........up
  std::vector<std::string> log;
  for (const char* name : {"A", "B"}) {
    auto* b = Box(canvas, name, {name[0] == 'A' ? 200.f : 800.f, 200}, {150, 150})->AddComponent<Button>();
    // name is captured by value because the loop moves it on to B; a reference to it would dangle
    // once the loop ends.
    b->onDown.AddListener([&log, name](const PointerEvent& e) {
      log.push_back(std::string(name) + " down " + std::to_string(e.pointerId));
    });
    b->onUp.AddListener([&log, name](const PointerEvent& e) {
      log.push_back(std::string(name) + " up " + std::to_string(e.pointerId));
    });
  }
  Send(input::EventType::PointerDown, {200, 200}, 0.00, 1);
  Send(input::EventType::PointerDown, {800, 200}, 0.05, 2);
  // A is let go while B is still held, so the pressed button has to be remembered per pointer id;
  // a single shared slot would hold B by now.
  Send(input::EventType::PointerUp, {200, 200}, 0.10, 1);
  Send(input::EventType::PointerUp, {800, 200}, 0.15, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"A down 1", "B down 2", "A up 1", "B up 2"}));
}

TEST_F(UiTest, DragInsideScrollViewMovesContentAndCancelsTheClick) {
  Node* view = Box(canvas, "view", {540, 960}, {600, 400});
  view->AddComponent<RectMask>();
  auto content = Node::Create("content");
  auto* crt = content->AddComponent<RectTransform>();
  // The content hangs by its top left corner from the view's, so localPosition.y is the distance
  // scrolled: 0 at the top, 1200 - 400 = 800 at the end.
  crt->anchorMin = crt->anchorMax = {0, 1};
  crt->pivot = {0, 1};
  crt->sizeDelta = {600, 1200};
  Node* c = view->AddChild(content);
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = c;
  Node* item = Box(c, "item", {300, -100}, {500, 100});
  item->GetComponent<RectTransform>()->anchorMin = item->GetComponent<RectTransform>()->anchorMax = {0, 1};
  int clicks = 0;
  item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  Vec2 itemCenter = item->GetComponent<RectTransform>()->CanvasCenter();
  // If the press hit nothing, the zero clicks expected below would prove nothing.
  ASSERT_NE(EventSystem::Instance().Raycast(itemCenter), nullptr);
  Send(input::EventType::PointerDown, itemCenter, 0);
  Send(input::EventType::PointerMove, itemCenter + Vec2(0, 50), 0.02);
  // The release moves the content as well: the last move was at 50, yet it ends at the full 120.
  Send(input::EventType::PointerUp, itemCenter + Vec2(0, 120), 0.04);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(c->localPosition.y, 120, 1e-3);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 120.f / 800.f, 1e-4);

  // Content cannot be dragged past its ends.
  Send(input::EventType::PointerDown, itemCenter, 1);
  // The item went up by 120, more than its half height of 50, so the press before this landed on
  // the view's own box. Dragging 500 down from 120 would give -380, which is held at 0.
  Send(input::EventType::PointerMove, itemCenter + Vec2(0, -500), 1.02);
  Send(input::EventType::PointerUp, itemCenter + Vec2(0, -500), 1.04);
  EXPECT_NEAR(c->localPosition.y, 0, 1e-3);

  // An item of the content outside the view's mask is not hit, unless the mask is off.
  Node* below = Box(c, "below", {300, -700}, {500, 100});
  below->GetComponent<RectTransform>()->anchorMin = below->GetComponent<RectTransform>()->anchorMax = {0, 1};
  // The centre is 700 below the content's top, and with the content back at 0 the view shows only
  // 0..400.
  Vec2 belowCenter = below->GetComponent<RectTransform>()->CanvasCenter();
  EXPECT_EQ(EventSystem::Instance().Raycast(belowCenter), nullptr);
  view->GetComponent<RectMask>()->SetEnabled(false);
  EXPECT_NE(EventSystem::Instance().Raycast(belowCenter), nullptr);
}

// A list (view 600x400, content 1200 tall) inside a horizontal strip (view 600 wide, content 1800):
// bringing an item into view moves only the views that hold it, by as much as needed, and a tap then
// lands on it.
TEST_F(UiTest, ScrollIntoViewMovesTheEnclosingViewsUntilTheItemCanBeHit) {
  // Leaves localPosition alone, so the position given to Box now runs from the parent's top left
  // corner to the node's own.
  auto topLeft = [](Node* n) {
    auto* rt = n->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  };
  Node* strip = Box(canvas, "strip", {540, 960}, {600, 400});
  strip->AddComponent<RectMask>();
  Node* row = Box(strip, "row", {0, 0}, {1800, 400});
  topLeft(row);
  auto* across = strip->AddComponent<ScrollRect>();
  across->horizontal = true;
  across->vertical = false;
  across->content = row;
  Node* list = Box(row, "list", {1200, 0}, {600, 400});  // the strip's third page
  topLeft(list);
  list->AddComponent<RectMask>();
  Node* items = Box(list, "items", {0, 0}, {600, 1200});
  topLeft(items);
  auto* down = list->AddComponent<ScrollRect>();
  down->content = items;
  std::vector<Node*> item;
  for (int i = 0; i < 12; ++i) {
    item.push_back(Box(items, "item", {300, -50.f - 100 * i}, {500, 100}));
    item.back()->GetComponent<RectTransform>()->anchorMin =
        item.back()->GetComponent<RectTransform>()->anchorMax = {0, 1};
  }
  int clicked = -1;
  for (int i = 0; i < 12; ++i) item[i]->AddComponent<Button>()->onClick.AddListener([&clicked, i] { clicked = i; });
  std::vector<Vec2> moves;
  down->onValueChanged.AddListener([&](Vec2 p) { moves.push_back(p); });

  // Across, the item ends at 1200 + 550 = 1750 and the strip is 600 wide, so the row moves by 1150
  // and not by the two full pages of 1200. Down, it ends at 1000 and the list shows 400, so the
  // items move by 600.
  ASSERT_TRUE(ScrollIntoView(*item[9]));
  EXPECT_NEAR(row->localPosition.x, -1150, 1e-3)
      << "the strip moves until the item (1250..1750 across) ends at its right edge";
  EXPECT_NEAR(items->localPosition.y, 600, 1e-3) << "item 9 (900..1000 down) ends at the view's bottom";
  EXPECT_EQ(moves.size(), 1u) << "listeners hear it as they hear a drag";
  Tap(item[9]->GetComponent<RectTransform>()->CanvasCenter());
  EXPECT_EQ(clicked, 9);

  // The list now shows 600..1000, and item 8 covers 800..900.
  EXPECT_FALSE(ScrollIntoView(*item[8])) << "already in view: nothing moves";
  ASSERT_TRUE(ScrollIntoView(*item[0]));
  EXPECT_NEAR(items->localPosition.y, 0, 1e-3) << "back up to the top";
  EXPECT_NEAR(row->localPosition.x, -1150, 1e-3);
  EXPECT_FALSE(ScrollIntoView(*strip)) << "a node in no scroll view";
}

TEST_F(UiTest, ToggleGroupKeepsExactlyOneOn) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = Box(canvas, "t", {100.f + 200 * i, 100}, {100, 100})->AddComponent<Toggle>();
    t[i]->group = group;
    group->Register(t[i]);
  }
  t[0]->SetIsOn(true);
  // The toggles are centred at 100, 300 and 500, so this taps the second, and turning it on has to
  // turn the first off.
  Tap({300, 100});
  EXPECT_FALSE(t[0]->IsOn());
  EXPECT_TRUE(t[1]->IsOn());
  Tap({300, 100});
  EXPECT_TRUE(t[1]->IsOn()) << "the only toggle on cannot switch off";
  EXPECT_EQ(group->ActiveToggle(), t[1]);
}

TEST_F(UiTest, AnchorsFollowTheParentRectangle) {
  Node* panel = Box(canvas, "panel", {540, 960}, {1000, 500});
  auto n = Node::Create("corner");
  auto* rt = n->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 1};
  rt->pivot = {1, 1};
  rt->sizeDelta = {100, 50};
  panel->AddChild(n);
  // The panel's right edge is at 1040 and its top at 1210; the box hangs inside that corner, so
  // its centre lies half its size back, at 990, 1185.
  Vec2 c = rt->CanvasCenter();
  EXPECT_NEAR(c.x, 540 + 500 - 50, 1e-3);
  EXPECT_NEAR(c.y, 960 + 250 - 25, 1e-3);
  // Halving the panel halves the child too: the right edge comes to 790 and the half width to 25,
  // which gives 765.
  panel->localScale = {0.5f, 0.5f, 1};
  c = rt->CanvasCenter();
  EXPECT_NEAR(c.x, 540 + 250 - 25, 1e-3);
}

}  // namespace
