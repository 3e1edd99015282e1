/*
 * Checks where RectTransform puts elements on the 720x1280 screen, without drawing anything. Tests
 * set anchors, pivot, offset and size in canvas units with y up, then compare ScreenRect, which is
 * in logical pixels with y down. No frame runs in between, so the result must follow the current
 * fields and the parents' layout at once.
 */
#include "UIFixture.h"
#include "platform/math/Quat.h"

using namespace sky;

namespace {
struct LayoutCase {
  const char* what;
  // The offset runs from the anchor to the pivot, and the size is added to the span between the
  // anchors. With equal anchors it is the element's own size; stretched over 720 with -64 it
  // leaves 656. In the bottom-right case the pivot corner lands at (688, 1248), so a 160 square
  // starts at (528, 1088).
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  Rect screen;  // logical pixels, y down
};
}  // namespace

TEST_F(UITest, RectTransformPlacesElementsByAnchorsPivotAndSize) {
  const LayoutCase cases[] = {
      {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
      {"centre moved up-right (y up)", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {320, 595, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {32, -32}, {96, 96}, {32, 32, 96, 96}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-32, 32}, {160, 160}, {528, 1088, 160, 160}},
      {"top-right, centre pivot", {1, 1}, {1, 1}, {.5f, .5f}, {-80, -80}, {96, 96}, {592, 32, 96, 96}},
      {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-64, -64}, {32, 32, 656, 1216}},
      {"stretch across the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-64, 100}, {32, 10, 656, 100}},
      {"stretch the left half", {0, 0}, {.5f, 1}, {0, .5f}, {0, 0}, {0, 0}, {0, 0, 360, 1280}},
  };
  GameObject& canvas = MakeCanvas();
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& o = MakeRect(c.what, canvas, c.size, c.pos);
    auto* rt = o.GetComponent<RectTransform>();
    // MakeRect sets both anchors to one point, so the stretched cases need them set apart here.
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    ExpectRectNear(rt->ScreenRect(), c.screen);
  }
}

TEST_F(UITest, NestedRectsLayOutInsideTheirParent) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeRect("panel", canvas, {200, 100}, {100, -200}, {0, 1}, {0, 1});
  ExpectRectNear(panel.GetComponent<RectTransform>()->ScreenRect(), {100, 200, 200, 100});

  GameObject& fill = MakeRect("fill", panel, {-20, -20});
  fill.GetComponent<RectTransform>()->anchorMin = {0, 0};
  fill.GetComponent<RectTransform>()->anchorMax = {1, 1};
  ExpectRectNear(fill.GetComponent<RectTransform>()->ScreenRect(), {110, 210, 180, 80});

  // A plain object in between passes its parent's rect through.
  GameObject& group = scene().CreateObject("group", &panel.transform());
  // The panel ends at (300, 300), so its bottom-right corner puts a 10 pixel square at 290.
  GameObject& corner = MakeRect("corner", group, {10, 10}, {0, 0}, {1, 0}, {1, 0});
  ExpectRectNear(corner.GetComponent<RectTransform>()->ScreenRect(), {290, 290, 10, 10});
}

TEST_F(UITest, ScaleGrowsAboutThePivotAndCarriesToChildren) {
  GameObject& canvas = MakeCanvas();
  GameObject& centred = MakeRect("centred", canvas, {100, 50});
  centred.transform().SetLocalScale({2, 2, 1});
  ExpectRectNear(centred.GetComponent<RectTransform>()->ScreenRect(), {260, 590, 200, 100});

  // The parent's scaled corner is at (460, 590) and the child doubles to 20, hence 440.
  GameObject& child = MakeRect("child", centred, {10, 10}, {0, 0}, {1, 1}, {1, 1});  // parent's top-right
  ExpectRectNear(child.GetComponent<RectTransform>()->ScreenRect(), {440, 590, 20, 20});

  // The pivot is the top-left corner, so halving leaves that corner at (32, 32).
  GameObject& topLeft = MakeRect("topLeft", canvas, {96, 96}, {32, -32}, {0, 1}, {0, 1});
  topLeft.transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRectNear(topLeft.GetComponent<RectTransform>()->ScreenRect(), {32, 32, 48, 48});

  // A quarter turn of a wide element about its centre stands it up.
  GameObject& turned = MakeRect("turned", canvas, {200, 100});
  turned.transform().SetLocalRotationZ(90);
  auto frame = turned.GetComponent<RectTransform>()->frame();
  ExpectRectNear(frame.ScreenBounds(), {310, 540, 100, 200});
  EXPECT_TRUE(frame.Contains({360, 560}));   // inside only when turned
  EXPECT_FALSE(frame.Contains({440, 640}));  // inside only when not turned
}
