#pragma once
// UITest: an engine with helpers that build UI trees in a few lines.
#include <string>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

class UITest : public EngineTest {
 protected:
  sky::GameObject& MakeCanvas(std::string name = "canvas", sky::RenderMode mode = sky::RenderMode::ScreenSpace,
                              int order = 0) {
    sky::GameObject& o = scene().CreateObject(std::move(name));
    o.AddComponent<sky::Canvas>(mode).SetSortingOrder(order);
    return o;
  }
  // An element under `parent` with its anchors at `anchor`, pivot `pivot`, at `pos` and `size`
  // (canvas units, y up).
  sky::GameObject& MakeRect(std::string name, sky::GameObject& parent, sky::Vec2 size, sky::Vec2 pos = {0, 0},
                            sky::Vec2 anchor = {0.5f, 0.5f}, sky::Vec2 pivot = {0.5f, 0.5f}) {
    sky::GameObject& o = scene().CreateObject(std::move(name), &parent.transform());
    auto& rt = o.AddComponent<sky::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
  }
};

inline void ExpectRectNear(sky::Rect got, sky::Rect want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.w, want.w, tol);
  EXPECT_NEAR(got.h, want.h, tol);
}
