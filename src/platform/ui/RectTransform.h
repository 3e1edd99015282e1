#pragma once
// RectTransform: where a UI element sits inside its parent's rect, the way Unity's UI lays
// out: anchors and pivot are fractions of the parent rect with (0, 0) at the bottom left and
// (1, 1) at the top right, and positions and sizes are in canvas units with y up. Screen
// results (ScreenRect, Frame::ScreenBounds) are logical pixels with y down, origin top left.
//
// The object's Transform localScale scales the element about its pivot and localRotationZ
// turns it (counter-clockwise), and both carry down to the children (pop effects, spinners).
// Objects without a RectTransform between a canvas and an element pass their parent's rect
// through unchanged.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace sky {

class Graphics;

class RectTransform : public Component {
 public:
  // A laid-out element: its rect in local canvas units (x, y = bottom-left corner, y up) and
  // the map from those units to logical screen pixels (y down). Cheap to copy.
  struct Frame {
    Transform::Affine toScreen;
    Rect rect;

    // Local canvas point to logical screen pixels.
    Vec2 ScreenPoint(Vec2 local) const { return toScreen.Apply(local); }
    // The axis-aligned screen box around the rect (exact when nothing is rotated).
    Rect ScreenBounds() const;
    // Whether the screen point lies on the rect (exact under rotation too).
    bool Contains(Vec2 screen) const;
    // Screen pixels per local unit along the element's x and y axes.
    Vec2 PixelScale() const;
    // No rotation on the way to the screen (scales and mirrors allowed).
    bool AxisAligned() const;
    // An odd number of mirrors on the way to the screen (a negative scale).
    bool Mirrored() const;
    // The screen turn in degrees clockwise of the element's x axis (mirrors taken out).
    float ScreenDegrees() const;
  };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  // pivot offset from the anchors' reference point, canvas units, y up
  Vec2 sizeDelta{100, 100};     // size minus the anchors' span, canvas units

  // Anchors at the parent's corners and no size offset: fills the parent.
  void StretchToParent();
  // The rect within a parent rect (both in the parent's local units, y up), before scale.
  Rect LocalRect(Rect parent) const;
  // This element's frame under a parent frame (applies the object's scale and turn).
  Frame ChildFrame(const Frame& parent) const;
  // Laid out through the parents up to the canvas (see FrameOf).
  Frame frame(const Graphics* g = nullptr) const;
  // The element's screen box in logical pixels (see FrameOf for world-space canvases).
  Rect ScreenRect(const Graphics* g = nullptr) const { return frame(g).ScreenBounds(); }

  // The frame of any object under a canvas: its RectTransform applied to its parent's frame.
  // A world-space canvas needs `g` to reach the screen through the camera; without it the
  // canvas is laid out as if it were the screen (its own pixels, origin top left). An object
  // under no canvas is laid out on a full screen.
  static Frame FrameOf(const GameObject& object, const Graphics* g = nullptr);
};

}  // namespace sky
