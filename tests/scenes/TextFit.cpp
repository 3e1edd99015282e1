/*
 * Collects each text and picture that shows on the screen canvases into one list of records in
 * screen pixels, then measures the texts against it. A text is checked first against its own rect
 * and the screen, then against the picture it sits on, and last against the other records of its
 * layer. The list must be complete before the checks begin, because the lookup tables built from
 * it hold addresses of its entries.
 */
#include "TextFit.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace sky;

namespace textfit {
namespace {

constexpr float kSlack = 0.5f;  // pixels of rounding allowed

// For a text the box is the bounds of its whole rect, not of its letters; for a picture it is the
// area really drawn. The pointers are borrowed from the scene, so a record lasts no longer than
// its objects.
struct Drawn {
  UIElement* element;
  const GameObject* node;
  RectTransform::Frame frame;
  Rect box;  // what it covers on the screen
};

bool Inside(Rect inner, Rect outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}
// Rects must share more than kSlack pixels on both axes. With one ending at x 100 and the other
// starting at 99.6, 99.6 + 0.5 is not below 100, so they only touch.
bool Overlap(Rect a, Rect b) {
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}
bool Above(const GameObject& ancestor, const GameObject& node) {
  for (const Transform* t = node.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}
bool Shows(const Drawn& d) {
  if (auto* t = dynamic_cast<Text*>(d.element)) return !t->text.empty() && t->color.a > 0;
  if (auto* i = dynamic_cast<Image*>(d.element)) return i->color.a > 0 && d.box.w > 0 && d.box.h > 0;
  return false;
}
std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}
std::string Describe(Rect r) {
  char b[96];
  std::snprintf(b, sizeof b, "%.0fx%.0f at (%.0f, %.0f)", r.w, r.h, r.x, r.y);
  return b;
}
bool FullScreen(const GameObject& o) {
  const Rect r = RectTransform::FrameOf(o).ScreenBounds();
  return r.x <= 1 && r.y <= 1 && r.x + r.w >= Canvas::kScreenSize.x - 1 && r.y + r.h >= Canvas::kScreenSize.y - 1;
}
// The nearest full-screen object above `o` (a panel, an overlay, a screen), or its canvas.
const GameObject* LayerOf(const GameObject& o) {
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
    const GameObject& p = t->gameObject();
    if (p.GetComponent<Canvas>() || FullScreen(p)) return &p;
  }
  // With neither above it, a node gets null, and two such nodes compare as being on the same
  // layer.
  return nullptr;
}

}  // namespace

std::vector<std::string> Faults(Graphics& g, const GameObject* only) {
  std::vector<Drawn> drawn;
  std::vector<Canvas*> canvases = Canvas::ScreenCanvasesTopFirst();
  std::reverse(canvases.begin(), canvases.end());
  for (Canvas* c : canvases)
    c->Walk(&g, [&](UIElement& e, const RectTransform::Frame& f, float) {
      Drawn d{&e, &e.gameObject(), f, f.ScreenBounds()};
      if (auto* i = dynamic_cast<Image*>(&e)) d.box = i->DrawnRect(f);
      if (Shows(d)) drawn.push_back(d);
    });
  // The first picture found on a node stands for it. Adding to drawn after this point could move
  // the records and leave these pointers dangling.
  std::map<const GameObject*, const Drawn*> imageOf;
  for (const Drawn& d : drawn)
    if (dynamic_cast<Image*>(d.element) && !imageOf.count(d.node)) imageOf[d.node] = &d;

  std::vector<std::string> faults;
  // Filled for all texts, also those outside `only`, since they still count as obstacles; a
  // missing key would read as an empty rect below.
  std::map<const Drawn*, Rect> inkOf;
  for (const Drawn& d : drawn)
    if (auto* t = dynamic_cast<Text*>(d.element)) inkOf[&d] = t->LayoutIn(g, d.frame).ink;
  for (const Drawn& d : drawn) {
    auto* t = dynamic_cast<Text*>(d.element);
    if (!t || (only && d.node != only && !Above(*only, *d.node))) continue;
    const Text::Layout layout = t->LayoutIn(g, d.frame);
    const std::string what = PathOf(*d.node) + " \"" + t->text + "\" (" + Describe(layout.ink) + ")";
    if (!Inside(layout.ink, d.box)) faults.push_back(what + " runs out of its rect " + Describe(d.box));
    if (!Inside(layout.ink, {0, 0, Canvas::kScreenSize.x, Canvas::kScreenSize.y}))
      faults.push_back(what + " runs off the screen");
    // The limit works out at 23.5 px: 23.6 passes, while 23.4 is reported as 23 because the cast
    // drops the fraction.
    if (layout.sizePx < kMinReadable - kSlack)
      faults.push_back(what + " is drawn at " + std::to_string(int(layout.sizePx)) + " px, too small to read");
    for (const Transform* a = d.node->transform().parent(); a; a = a->parent()) {
      auto found = imageOf.find(&a->gameObject());
      // The picture it sits on: the nearest one under its middle (a label under a button is not on it).
      if (found == imageOf.end() || !found->second->box.Contains(d.box.center())) continue;
      const Image& picture = *static_cast<Image*>(found->second->element);
      // Across, between the slice borders (the stretched middle); down, anywhere on it.
      const Rect whole = picture.DrawnRect(found->second->frame);
      const Rect middle = picture.InnerRect(found->second->frame);
      // For example, a 300x100 picture with 40 px borders at left and right leaves 220x100 for the
      // letters.
      const Rect inner{middle.x, whole.y, middle.w, whole.h};
      if (!Inside(layout.ink, inner))
        faults.push_back(what + " runs out of " + PathOf(*found->first) + " (" + Describe(inner) + " inside)");
      // Only the nearest matching picture is judged; those further up the tree are backdrops to
      // it.
      break;
    }
    const GameObject* layer = LayerOf(*d.node);
    for (const Drawn& other : drawn) {
      // Parents and children are meant to lie on each other, so such pairs are skipped.
      if (&other == &d || LayerOf(*other.node) != layer || Above(*other.node, *d.node) || Above(*d.node, *other.node))
        continue;
      if (dynamic_cast<Text*>(other.element)) {
        if (other.node != d.node && Overlap(layout.ink, inkOf[&other]))
          faults.push_back(what + " overlaps the text " + PathOf(*other.node) + " \"" +
                           static_cast<Text*>(other.element)->text + "\"");
      } else if (Overlap(layout.ink, other.box) && !Inside(layout.ink, other.box) &&
                 (other.box.w < layout.ink.w || other.box.h < layout.ink.h)) {
        // A 200x40 text that half covers a 60x60 icon is a fault because the icon is narrower;
        // half over a 400x60 panel it is not, as the panel is smaller in neither direction.
        faults.push_back(what + " overlaps " + PathOf(*other.node) + " (" + Describe(other.box) + ")");
      }
    }
  }
  return faults;
}

}  // namespace textfit
