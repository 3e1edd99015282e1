#pragma once
// UIElement: the base of what a Canvas draws (Image, Text). Each frame the canvas walks its
// hierarchy and calls DrawUI on every enabled element of every active object, parents
// before children, in component order; the same elements are what touches hit.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"

namespace sky {

class Graphics;

class UIElement : public Component {
 public:
  explicit UIElement(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}

  Color color = Color::White();  // tint with alpha
  bool raycastTarget;            // touches on it stop here (and reach a Button it sits in)

  // Draws into `frame` with `alpha` (the canvas groups above, multiplied). Called by the
  // canvas only; must not add or remove objects or components.
  virtual void DrawUI(Graphics& g, const RectTransform::Frame& frame, float alpha) = 0;

  // The colour a Button lays over this element for its pressed and disabled looks.
  Color transitionTint() const { return transitionTint_; }
  void SetTransitionTint(Color tint) { transitionTint_ = tint; }

 protected:
  // color x transition tint, with its alpha multiplied by `alpha`.
  Color DrawColor(float alpha) const {
    Color c = color * transitionTint_;
    c.a *= alpha;
    return c;
  }

 private:
  Color transitionTint_ = Color::White();
};

}  // namespace sky
