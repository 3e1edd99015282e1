/*
 * Records a canvas's draw calls and, when few of them change, copies saved pixels back instead of
 * drawing everything again. Prepare fills calls_ through the Recorder and PlanFrame picks a plan:
 * draw all, draw and keep pixels, or reuse the kept ones; Draw then carries it out. The kept area
 * lies inside a large opaque sprite, the base, so nothing beneath it matters. Changing calls are
 * flagged in moving_ and replayed last, over the kept pixels. Calls are matched between frames by
 * their index in the list.
 */
#include "platform/ui/CanvasLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/DetMath.h"

namespace sky {
namespace {
// Logical pixels of area below which a box is not worth keeping.
constexpr float kLeastBoxArea = 256 * 256;
bool gAllowed = true;

bool SameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Vertex& p, const Vertex& q) {
    return p.position == q.position && p.color == q.color && p.uv == q.uv;
  });
}

Rect Grown(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Two pixels of margin go on every side: points spanning (10, 10) to (30, 20) give x 8, y 8, width
// 24, height 14.
Rect BoundsOf(const std::vector<Vertex>& vertices) {
  if (vertices.empty()) return {};
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  return Grown({x0, y0, x1 - x0, y1 - y0}, 2);
}

// Boxes that merely share an edge do not overlap, as the comparisons are strict.
bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// True within a thousandth of a degree of a whole turn, in either direction: 0, -360 and 720 pass,
// 180 does not.
bool Upright(float degrees) {
  const float d = DetMath::Fmod(degrees < 0 ? -degrees : degrees, 360.f);
  return d < 1e-3f || d > 360.f - 1e-3f;
}
}  // namespace

// Compares just the fields its kind uses. Entries are recycled by Next, so the others may hold
// leftovers from an earlier call of another kind.
bool CanvasLayer::Call::SameAs(const Call& o) const {
  if (kind != o.kind || !(bounds == o.bounds)) return false;
  switch (kind) {
    case Kind::Sprite:
      return sprite == o.sprite && sprite.pivot == o.sprite.pivot && sprite.pixelsPerUnit == o.sprite.pixelsPerUnit &&
             model.a == o.model.a && model.b == o.model.b && model.c == o.model.c && model.d == o.model.d &&
             model.tx == o.model.tx && model.ty == o.model.ty && color == o.color && flipX == o.flipX &&
             flipY == o.flipY;
    case Kind::SpriteScreen:
      return sprite == o.sprite && dest == o.dest && source == o.source && color == o.color && degrees == o.degrees &&
             flipX == o.flipX;
    case Kind::Fill:
      return dest == o.dest && color == o.color;
    case Kind::Triangles:
    case Kind::TrianglesScreen:
      // A texture is known here only by its address, which a new one may take once the old
      // is gone: textured triangles count as changed every frame (drawn over the kept pixels).
      return !texture && !o.texture && SameVertices(vertices, o.vertices);
    case Kind::Text:
      return text == o.text && anchor == o.anchor && size == o.size && color == o.color && align == o.align &&
             outlinePx == o.outlinePx && outline == o.outline;
  }
  return false;
}

// Keeps each call, with the screen box it can touch, in the layer's list. Text is measured
// and points placed by the real graphics.
class CanvasLayer::Recorder : public Graphics {
 public:
  Recorder(Graphics& real, CanvasLayer& layer) : real_(real), layer_(layer) {}

  void DrawSprite(const Sprite& sprite, const Transform::Affine& model, Color tint, bool flipX, bool flipY) override {
    Call& c = layer_.Next(Call::Kind::Sprite);
    c.sprite = sprite;
    c.model = model;
    c.color = tint;
    c.flipX = flipX;
    c.flipY = flipY;
    c.bounds = Canvas();  // through the camera: anywhere
  }
  void DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) override {
    Call& c = layer_.Next(Call::Kind::Triangles);
    c.vertices = vertices;
    c.texture = texture;
    c.bounds = Canvas();
  }
  void DrawSpriteScreen(const Sprite& sprite, Rect dest, Color tint, Rect source, float degrees, bool flipX) override {
    Call& c = layer_.Next(Call::Kind::SpriteScreen);
    c.sprite = sprite;
    c.dest = dest;
    c.color = tint;
    c.source = source;
    c.degrees = degrees;
    c.flipX = flipX;
    if (Upright(degrees)) {
      c.bounds = Grown(dest, 2);
    } else {  // turned about its centre: within its half diagonal
      // A 30 by 40 sprite has a half diagonal of 25, so its box is 50 by 50 about the centre, and
      // 54 by 54 with the margin.
      const float r = std::sqrt(dest.w * dest.w + dest.h * dest.h) * 0.5f;
      const Vec2 m = dest.center();
      c.bounds = Grown({m.x - r, m.y - r, 2 * r, 2 * r}, 2);
    }
  }
  void FillRectScreen(Rect dest, Color color) override {
    Call& c = layer_.Next(Call::Kind::Fill);
    c.dest = dest;
    c.color = color;
    c.bounds = Grown(dest, 2);
  }
  void DrawTrianglesScreen(const std::vector<Vertex>& vertices, const Texture* texture) override {
    Call& c = layer_.Next(Call::Kind::TrianglesScreen);
    c.vertices = vertices;
    c.texture = texture;
    c.bounds = BoundsOf(vertices);
  }
  void DrawText(std::string_view text, Vec2 anchor, float sizePx, Color color, TextAlign align, float outlinePx,
                Color outline) override {
    Call& c = layer_.Next(Call::Kind::Text);
    c.text.assign(text);
    c.anchor = anchor;
    c.size = sizePx;
    c.color = color;
    c.align = align;
    c.outlinePx = outlinePx;
    c.outline = outline;
    const Vec2 m = real_.MeasureText(text, sizePx);
    // The left edge follows the alignment: text 100 wide anchored at x 360 starts at 360, 260 or
    // 310 for left, right or centred.
    const float left = align == TextAlign::Left ? anchor.x : align == TextAlign::Right ? anchor.x - m.x : anchor.x - m.x * 0.5f;
    // Letters are placed at whole pixels and their outline at least one pixel wide.
    c.bounds = Grown({left, anchor.y, m.x, m.y}, std::ceil(outlinePx) + 4);
  }
  Vec2 MeasureText(std::string_view text, float sizePx) override { return real_.MeasureText(text, sizePx); }
  Vec2 WorldToScreen(Vec2 world) const override { return real_.WorldToScreen(world); }

 private:
  // Stands for unknown extent. A still call this large stretches the content to the whole kept
  // box; a changing one cannot fit inside the box, so Close refuses.
  static Rect Canvas() { return {-1e6f, -1e6f, 2e6f, 2e6f}; }
  Graphics& real_;
  CanvasLayer& layer_;
};

// Reuses old entries, so their strings and vectors can keep their storage. Nothing but the kind is
// reset: the caller must set every field that SameAs and Replay read for it. The reference may
// dangle after the next call to Next, which can grow the list.
CanvasLayer::Call& CanvasLayer::Next(Call::Kind kind) {
  if (count_ == calls_.size()) calls_.emplace_back();
  Call& c = calls_[count_++];
  c.kind = kind;
  return c;
}

void CanvasLayer::Prepare(Graphics& g, const std::function<void(Graphics& into)>& draw) {
  // Last frame's recording becomes last_, and the older list is overwritten. lastCount_ must be
  // taken before count_ is cleared, since the lists keep stale entries past their counts.
  std::swap(calls_, last_);
  lastCount_ = count_;
  count_ = 0;
  Recorder recorder(g, *this);
  draw(recorder);
  PlanFrame(g);
}

// Remembers the answers for eight sprite and source pairs, dropping the oldest. The tint is not
// part of the key: a translucent one has already returned, and the question is asked with white.
bool CanvasLayer::PaintsOpaque(Graphics& g, const Call& c) {
  if (c.color.a < 1) return false;
  for (const Opacity& o : opacities_)
    if (o.sprite == c.sprite && o.source == c.source) return o.opaque;
  constexpr size_t kRemembered = 8;
  if (opacities_.size() == kRemembered) opacities_.erase(opacities_.begin());
  opacities_.push_back({c.sprite, c.source, g.PaintsOpaque(c.sprite, Color::White(), c.source)});
  return opacities_.back().opaque;
}

int CanvasLayer::FindBase(Graphics& g, PixelBox& box) {
  int best = -1;
  float bestArea = kLeastBoxArea;
  for (size_t i = 0; i < count_; ++i) {
    const Call& c = calls_[i];
    // Of equally large sprites the later one wins. The opacity test comes last because it may have
    // to ask the graphics.
    if (c.kind != Call::Kind::SpriteScreen || c.flipX || !Upright(c.degrees) || c.dest.w * c.dest.h < bestArea ||
        !PaintsOpaque(g, c))
      continue;
    best = int(i);
    bestArea = c.dest.w * c.dest.h;
  }
  if (best < 0) return -1;
  // The whole pixels it paints, a pixel in from each edge: however its edges round, they are inside.
  const Rect& d = calls_[size_t(best)].dest;
  // A sprite from x 10.5 to 310.5 gives 11 and 309.
  box = {int(std::floor(d.x)) + 1, int(std::floor(d.y)) + 1, int(std::floor(d.x + d.w)) - 1,
         int(std::floor(d.y + d.h)) - 1};
  return box.empty() ? -1 : best;
}

// Moving calls are drawn after all still ones, so a still call that overlaps an earlier moving one
// must move too, or it would end up underneath. One forward pass is enough, because flags are set
// only on later calls. False means a moving call reaches outside the box; `moving` may then be
// partly updated.
bool CanvasLayer::Close(std::vector<uint8_t>& moving) const {
  for (size_t i = 0; i < count_; ++i) {
    if (!moving[i]) continue;
    if (!box_.Holds(calls_[i].bounds)) return false;
    for (size_t j = i + 1; j < count_; ++j)
      if (!moving[j] && Overlap(calls_[i].bounds, calls_[j].bounds)) moving[j] = 1;
  }
  return true;
}

// The area covered by still calls after the base, rounded outward to whole pixels and clipped to
// the box; empty when there are none.
PixelBox CanvasLayer::ContentBox(const std::vector<uint8_t>& moving) const {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t i = size_t(base_) + 1; i < count_; ++i) {
    const Rect& r = calls_[i].bounds;
    if (moving[i] || !box_.Meets(r)) continue;
    x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
  }
  if (x1 < x0) return {};
  return {std::max(box_.x0, int(std::floor(x0))), std::max(box_.y0, int(std::floor(y0))),
          std::min(box_.x1, int(std::ceil(x1))), std::min(box_.y1, int(std::ceil(y1)))};
}

bool CanvasLayer::StillSince(const std::vector<Call>& before, size_t beforeCount,
                             const std::vector<uint8_t>* moving) const {
  if (beforeCount != count_) return false;
  // What is drawn before the opaque base cannot show through it.
  for (size_t i = size_t(base_); i < count_; ++i) {
    if (moving && (*moving)[i]) continue;
    // Both the old and the new bounds are tested, so a call that has just left the box or entered
    // it is noticed.
    if ((box_.Meets(calls_[i].bounds) || box_.Meets(before[i].bounds)) && !calls_[i].SameAs(before[i])) return false;
  }
  return true;
}

void CanvasLayer::Allow(bool on) { gAllowed = on; }

void CanvasLayer::PlanFrame(Graphics& g) {
  prepared_ = true;
  // The fallback: each early return below that sets no other plan leaves everything to be drawn.
  plan_ = Plan::Draw;
  if (!gAllowed) {
    moving_.resize(count_);
    return;
  }
  PixelBox box;
  const int base = g.KeepsPixels() ? FindBase(g, box) : -1;
  // The flags in moving_ belong to call indexes, so a different call count voids them just as a
  // new base or box does.
  const bool sameBox = base >= 0 && base == base_ && box == box_ && moving_.size() == count_;
  if (!sameBox) {
    Forget();
    moving_.assign(count_, 0);
  }
  base_ = base;
  box_ = box;
  if (base < 0) return;

  if (haveKept_ && StillSince(kept_, keptCount_, &moving_)) {
    // Nothing that is not drawn over the kept pixels may now come after a call that is.
    scratch_ = moving_;
    // Closing a copy must add nothing: a newly flagged call would already be baked into the kept
    // pixels, beneath something that should lie under it.
    if (Close(scratch_) && scratch_ == moving_ && ContentBox(moving_) == content_) {
      plan_ = Plan::Reuse;
      g.SetCovered(content_);
      return;
    }
  }
  // Keep the box once it holds still: the same calls as the last frame, but for a few that
  // change (kept moving from before, too).
  haveKept_ = false;
  if (!sameBox || lastCount_ != count_) return;
  size_t inBox = 0;
  for (size_t i = size_t(base); i < count_; ++i) {
    if (!box_.Meets(calls_[i].bounds) && !box_.Meets(last_[i].bounds)) continue;
    ++inBox;
    // Flags only get added here. A changed base is flagged as well, and since its bounds reach
    // past the box, Close then gives up.
    if (!calls_[i].SameAs(last_[i])) moving_[i] = 1;
  }
  if (!Close(moving_)) {
    moving_.assign(count_, 0);
    return;
  }
  const size_t changing = size_t(std::count(moving_.begin(), moving_.end(), uint8_t(1)));
  // With 10 calls in the box, 5 changing still pass and 6 do not.
  if (changing * 2 > inBox) {  // mostly moving (growing in, fading): nothing worth keeping
    moving_.assign(count_, 0);
    return;
  }
  // Only what is drawn over the base is kept: the base itself is drawn every frame.
  content_ = ContentBox(moving_);
  if (content_.empty()) return;
  plan_ = Plan::Keep;
  if (kept_.size() < count_) kept_.resize(count_);
  // Copied rather than swapped, because Draw still has to replay calls_.
  for (size_t i = 0; i < count_; ++i) kept_[i] = calls_[i];
  keptCount_ = count_;
}

void CanvasLayer::Draw(Graphics& g) {
  // A recording serves one Draw; the next needs a new Prepare.
  prepared_ = false;
  switch (plan_) {
    case Plan::Draw:
      for (size_t i = 0; i < count_; ++i) Replay(g, calls_[i]);
      return;
    case Plan::Keep:
      for (size_t i = 0; i < count_; ++i)
        if (!moving_[i]) Replay(g, calls_[i]);
      // Read back before any moving call is drawn, so none gets into the kept pixels. On failure
      // haveKept_ stays false and the next frame cannot reuse.
      haveKept_ = g.KeepPixels(content_, pixels_);
      break;
    case Plan::Reuse:
      // Still calls wholly inside the content are skipped, as the pixels hold them. Those that
      // stick out, the base among them, are drawn whole first and the pixels laid over them.
      for (size_t i = 0; i < count_; ++i)
        if (!moving_[i] && !content_.Holds(calls_[i].bounds)) Replay(g, calls_[i]);
      g.PutPixels(content_, pixels_);
      break;
  }
  for (size_t i = 0; i < count_; ++i)
    if (moving_[i]) Replay(g, calls_[i]);
}

void CanvasLayer::Forget() {
  haveKept_ = false;
  keptCount_ = 0;
  // Swapping with an empty vector lets the memory go, where clear() would hold on to it.
  std::vector<uint32_t>().swap(pixels_);
}

// Hands back what the Recorder took, so a new kind of call needs a case here and in SameAs.
// Textures are held by bare pointer and must outlive the Draw that follows their recording.
void CanvasLayer::Replay(Graphics& g, const Call& c) {
  switch (c.kind) {
    case Call::Kind::Sprite:
      g.DrawSprite(c.sprite, c.model, c.color, c.flipX, c.flipY);
      break;
    case Call::Kind::SpriteScreen:
      g.DrawSpriteScreen(c.sprite, c.dest, c.color, c.source, c.degrees, c.flipX);
      break;
    case Call::Kind::Fill:
      g.FillRectScreen(c.dest, c.color);
      break;
    case Call::Kind::Triangles:
      g.DrawTriangles(c.vertices, c.texture);
      break;
    case Call::Kind::TrianglesScreen:
      g.DrawTrianglesScreen(c.vertices, c.texture);
      break;
    case Call::Kind::Text:
      g.DrawText(c.text, c.anchor, c.size, c.color, c.align, c.outlinePx, c.outline);
      break;
  }
}

}  // namespace sky
