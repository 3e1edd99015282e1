#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"

namespace sky {

void Image::DrawUI(Graphics& g, const RectTransform::Frame& frame, float alpha) {
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  Rect r = frame.rect;
  if (preserveAspect && sprite && sprite.rect.w > 0 && sprite.rect.h > 0 && r.w > 0 && r.h > 0) {
    float aspect = sprite.rect.w / sprite.rect.h;
    if (r.w / r.h > aspect) {
      float w = r.h * aspect;
      r = {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    } else {
      float h = r.w / aspect;
      r = {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
    }
  }
  if (type == ImageType::Simple) {
    const bool sliced = sprite && (border.left > 0 || border.top > 0 || border.right > 0 || border.bottom > 0);
    if (sliced)
      DrawSliced(g, frame, r, c);
    else
      DrawPart(g, frame, r, {0, 0, 1, 1}, c);
    return;
  }
  float f = Mathf::Clamp01(fillAmount);
  if (f <= 0) return;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      bool fromRight = fillOrigin == 1;
      Rect part{fromRight ? r.x + r.w * (1 - f) : r.x, r.y, r.w * f, r.h};
      DrawPart(g, frame, part, {fromRight ? 1 - f : 0, 0, f, 1}, c);
      break;
    }
    case FillMethod::Vertical: {
      bool fromTop = fillOrigin == 1;
      // Local y is up, sprite source y is down.
      Rect part{r.x, fromTop ? r.y + r.h * (1 - f) : r.y, r.w, r.h * f};
      DrawPart(g, frame, part, {0, fromTop ? 0 : 1 - f, 1, f}, c);
      break;
    }
    case FillMethod::Radial360:
      if (f >= 1)
        DrawPart(g, frame, r, {0, 0, 1, 1}, c);
      else
        DrawRadial(g, frame, r, f, c);
      break;
  }
}

void Image::DrawPart(Graphics& g, const RectTransform::Frame& frame, Rect local, Rect source, Color c) {
  RectTransform::Frame part{frame.toScreen, local};
  if (frame.AxisAligned() && !frame.Mirrored()) {
    Rect dest = part.ScreenBounds();
    if (sprite)
      g.DrawSpriteScreen(sprite, dest, c, source);
    else
      g.FillRectScreen(dest, c);
    return;
  }
  if (sprite) {
    Vec2 scale = frame.PixelScale(), centre = frame.ScreenPoint(local.center());
    Vec2 size{local.w * scale.x, local.h * scale.y};
    g.DrawSpriteScreen(sprite, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, c, source,
                       frame.ScreenDegrees(), frame.Mirrored());
    return;
  }
  vertices_.clear();
  Vec2 p00{local.x, local.y}, p10{local.x + local.w, local.y}, p01{local.x, local.y + local.h},
      p11{local.x + local.w, local.y + local.h};
  for (Vec2 p : {p00, p10, p11, p00, p11, p01}) PushVertex(frame, local, p, c);
  g.DrawTrianglesScreen(vertices_);
}

namespace {
// Local sizes of the two kept ends along one axis, shrunk alike when they would overlap.
void FitEnds(float& lo, float& hi, float length) {
  lo = std::max(lo, 0.f);
  hi = std::max(hi, 0.f);
  if (lo + hi > length && lo + hi > 0) {
    const float k = std::max(length, 0.f) / (lo + hi);
    lo *= k;
    hi *= k;
  }
}
}  // namespace

void Image::DrawSliced(Graphics& g, const RectTransform::Frame& frame, Rect local, Color c) {
  const float sw = sprite.rect.w, sh = sprite.rect.h;
  if (sw <= 0 || sh <= 0) return;
  // Source fractions are clamped so borders wider than the sprite keep the cuts in order.
  const float uL = Mathf::Clamp01(border.left / sw), uR = Mathf::Clamp01(border.right / sw);
  const float vT = Mathf::Clamp01(border.top / sh), vB = Mathf::Clamp01(border.bottom / sh);
  float left = border.left * borderScale, right = border.right * borderScale;
  float top = border.top * borderScale, bottom = border.bottom * borderScale;
  FitEnds(left, right, local.w);
  FitEnds(bottom, top, local.h);
  // Columns left to right, rows bottom to top (local y is up; the sprite's source y is down).
  const float xs[4] = {local.x, local.x + left, local.x + local.w - right, local.x + local.w};
  const float ys[4] = {local.y, local.y + bottom, local.y + local.h - top, local.y + local.h};
  const float us[4] = {0, uL, std::max(uL, 1 - uR), 1};
  const float vs[4] = {1, 1 - vB, std::min(1 - vB, vT), 0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      const Rect source{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      if (part.w <= 0 || part.h <= 0 || source.w <= 0 || source.h <= 0) continue;
      DrawPart(g, frame, part, source, c);
    }
  }
}

void Image::PushVertex(const RectTransform::Frame& frame, Rect local, Vec2 p, Color c) {
  Vec2 uv;
  if (sprite) {
    // Fraction of the image rect, top left origin, then into the texture.
    float u = local.w != 0 ? (p.x - local.x) / local.w : 0;
    float v = local.h != 0 ? 1 - (p.y - local.y) / local.h : 0;
    float tw = float(sprite.texture->width()), th = float(sprite.texture->height());
    if (tw > 0 && th > 0) uv = {(sprite.rect.x + u * sprite.rect.w) / tw, (sprite.rect.y + v * sprite.rect.h) / th};
  }
  vertices_.push_back({frame.ScreenPoint(p), c, uv});
}

void Image::DrawRadial(Graphics& g, const RectTransform::Frame& frame, Rect local, float amount, Color c) {
  // A fan from the centre to points on the rect's edge. The edge is straight between
  // corners, so the start, every corner passed and the end are all the points it needs.
  const Vec2 centre = local.center();
  const float hw = local.w * 0.5f, hh = local.h * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left (y up)
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.f : 1.f;  // clockwise turns towards smaller angles with y up
  const float sweep = amount * 360.f;
  const float corner = DetMath::Atan2(hh, hw) * Mathf::Rad2Deg;
  const float corners[4] = {corner, 180.f - corner, 180.f + corner, 360.f - corner};

  float steps[6];
  int n = 0;
  steps[n++] = 0;
  for (float k : corners) {
    float d = DetMath::Fmod((k - start) * dir + 720.f, 360.f);  // how far along the sweep the corner lies
    if (d > 0 && d < sweep) steps[n++] = d;
  }
  for (int i = 2; i < n; ++i)  // at most four corners: a few swaps
    for (int j = i; j > 1 && steps[j] < steps[j - 1]; --j) std::swap(steps[j], steps[j - 1]);
  steps[n++] = sweep;

  auto edgePoint = [&](float along) {
    float rad = (start + dir * along) * Mathf::Deg2Rad;
    float cx, cy;
    DetMath::SinCos(rad, &cy, &cx);
    float t = 1.f / std::max(std::fabs(cx) / hw, std::fabs(cy) / hh);
    return Vec2{centre.x + cx * t, centre.y + cy * t};
  };
  vertices_.clear();
  Vec2 prev = edgePoint(steps[0]);
  for (int i = 1; i < n; ++i) {
    Vec2 next = edgePoint(steps[i]);
    PushVertex(frame, local, centre, c);
    PushVertex(frame, local, prev, c);
    PushVertex(frame, local, next, c);
    prev = next;
  }
  g.DrawTrianglesScreen(vertices_, sprite ? sprite.texture.get() : nullptr);
}

}  // namespace sky
