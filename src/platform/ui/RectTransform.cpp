/*
 * Lays UI objects out as a rect in canvas units paired with an affine map to the screen, and
 * answers geometric questions about that pair. FrameOf climbs the parents until an object carries
 * an enabled Canvas, or the parents run out; on the way back down each ChildFrame places its rect
 * inside the parent's and folds its own scale and turn into the map. No result is stored, so each
 * query walks the chain again.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"

namespace sky {
namespace {
constexpr float kEps = 1e-6f;

Transform::Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }

Canvas* EnabledCanvasOn(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled()) return canvas;
  return nullptr;
}
}  // namespace

Rect RectTransform::Frame::ScreenBounds() const {
  Vec2 p[4] = {ScreenPoint({rect.x, rect.y}), ScreenPoint({rect.x + rect.w, rect.y}),
               ScreenPoint({rect.x, rect.y + rect.h}), ScreenPoint({rect.x + rect.w, rect.y + rect.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::Frame::Contains(Vec2 screen) const {
  const Transform::Affine& m = toScreen;
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
  Vec2 local = m.Inverse().Apply(screen);
  return local.x >= rect.x && local.x <= rect.x + rect.w && local.y >= rect.y && local.y <= rect.y + rect.h;
}

// A unit step along local x lands at (a, c) and one along y at (b, d), so their lengths give the
// scale with turns and mirrors left out.
Vec2 RectTransform::Frame::PixelScale() const {
  return {DetMath::Hypot(toScreen.a, toScreen.c), DetMath::Hypot(toScreen.b, toScreen.d)};
}

bool RectTransform::Frame::AxisAligned() const {
  return std::fabs(toScreen.b) < kEps && std::fabs(toScreen.c) < kEps;
}

// Screens are y down, so an unmirrored map from y-up canvas units has a negative determinant.
bool RectTransform::Frame::Mirrored() const { return toScreen.a * toScreen.d - toScreen.b * toScreen.c > 0; }

float RectTransform::Frame::ScreenDegrees() const {
  // A mirrored sprite is drawn flipped in x, so its drawn x axis is the element's -x.
  float sign = Mirrored() ? -1.f : 1.f;
  return DetMath::Atan2(sign * toScreen.c, sign * toScreen.a) * Mathf::Rad2Deg;
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

// Stretched anchors make sizeDelta a margin: in a parent 200 wide at x 0, with anchors 0 to 1,
// pivot 0.5 and sizeDelta.x -20, the size is 180, the pivot sits at 100 and the rect starts at 10.
Rect RectTransform::LocalRect(Rect parent) const {
  Vec2 lo{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
  Vec2 hi{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
  Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x, lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent) const {
  Frame f;
  f.rect = LocalRect(parent.rect);
  f.toScreen = parent.toScreen;
  const Transform& t = transform();
  Vec3 s = t.localScale();
  Quat q = t.localRotation();
  bool turned = std::fabs(q.z) > kEps;
  if (!turned && s.x == 1.f && s.y == 1.f) return f;
  Vec2 p{f.rect.x + pivot.x * f.rect.w, f.rect.y + pivot.y * f.rect.h};
  float cs = 1, sn = 0;
  if (turned) {
    float rad = q.ZDegrees() * Mathf::Deg2Rad;
    DetMath::SinCos(rad, &sn, &cs);
  }
  Transform::Affine turnScale{cs * s.x, -sn * s.y, sn * s.x, cs * s.y, 0, 0};
  // Applied right to left: pivot to the origin, scale, turn, back again, then the parent's map.
  // With the pivot at 100 and a scale of 2, x 110 goes to 120 while 100 stays put. The rect itself
  // stays unscaled, so the children inherit the scale through the map alone.
  f.toScreen = parent.toScreen * Translation(p) * turnScale * Translation(-p);
  return f;
}

RectTransform::Frame RectTransform::frame(const Graphics* g) const { return FrameOf(gameObject(), g); }

RectTransform::Frame RectTransform::FrameOf(const GameObject& object, const Graphics* g) {
  if (Canvas* canvas = EnabledCanvasOn(object)) return canvas->RootFrame(g);
  Frame parent;
  if (const Transform* p = object.transform().parent())
    parent = FrameOf(p->gameObject(), g);
  else
    parent = Canvas::ScreenFrame();
  auto* rt = object.GetComponent<RectTransform>();
  // Without an enabled RectTransform the object's own scale and turn are skipped as well.
  return (rt && rt->enabled()) ? rt->ChildFrame(parent) : parent;
}

}  // namespace sky
