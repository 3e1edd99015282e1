#pragma once
// Canvas: the root of a UI tree. Everything under its object is drawn by it, depth first in
// hierarchy order (children over their parent, later siblings over earlier ones), skipping
// inactive objects and disabled components; an object with a Canvas of its own under it is
// left to that canvas.
//
// - Screen space: a 720x1280 canvas (canvas units = logical pixels) over the whole screen,
//   drawn after the world as a ScreenOverlay by ascending sortingOrder; its controls take
//   touches (see UISystem).
// - World space: a `size` canvas centred on its object's transform, one canvas unit being
//   `worldUnitsPerPixel` world units, drawn among the world's drawables by sorting layer and
//   order and placed on screen through the camera (floating score text). It takes no touches.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/render/Drawable.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/ui/RectTransform.h"

namespace sky {

class CanvasLayer;
class UIElement;
class UISystem;

enum class RenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component, public ScreenOverlay, public Drawable {
 public:
  static constexpr Vec2 kScreenSize{720, 1280};

  explicit Canvas(RenderMode mode = RenderMode::ScreenSpace);
  ~Canvas() override;

  Vec2 size{720, 1280};            // world space only: the canvas rect, in canvas units
  float worldUnitsPerPixel = 0.05f;  // world space only: world units per canvas unit

  RenderMode renderMode() const { return mode_; }
  // Moves the canvas between the overlays and the world's draw list.
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const override { return order_; }
  void SetSortingOrder(int order) { order_ = order; }
  int sortingLayerIndex() const override { return layer_; }
  // By name (see SortingLayers); world space only.
  void SetSortingLayer(std::string_view name);

  // The canvas rect (origin bottom left, y up) and its map to the screen. World space needs
  // `g` for the camera; without it the canvas is mapped as if it were the screen.
  RectTransform::Frame RootFrame(const Graphics* g) const;
  // The full logical screen as a frame (the root of screen-space canvases).
  static RectTransform::Frame ScreenFrame();

  // The topmost element under `screen` that takes touches: a raycast target, enabled, on an
  // active object, with every canvas group above it blocking raycasts; nullptr when none.
  UIElement* Raycast(Vec2 screen) const;
  // Every element a touch can meet on this canvas (as Raycast tests them: raycast targets,
  // enabled, on active objects under blocking groups), each with its frame, in the order a
  // touch tries them, the topmost first; `meet` returns true to stop there. Nothing for a
  // world-space or switched-off canvas.
  using Meet = std::function<bool(UIElement& element, const RectTransform::Frame& frame)>;
  void ForEachTarget(const Meet& meet) const;
  // What the canvas draws, in drawing order: each enabled element of each active object with
  // the frame it is drawn into and its alpha (the groups above multiplied; only elements with
  // an alpha above 0 are visited). `visit` must not add or remove objects or components.
  using Visitor = std::function<void(UIElement& element, const RectTransform::Frame& frame, float alpha)>;
  void Walk(const Graphics* g, const Visitor& visit) const;
  // The enabled screen-space canvases of the engine's UI system (UISystem::current()), the one
  // drawn last (topmost) first; none without one.
  static std::vector<Canvas*> ScreenCanvasesTopFirst();

  // How a screen canvas drew its last frame (see CanvasLayer); nullptr before it is drawn.
  const CanvasLayer* drawing() const { return drawing_.get(); }

  // --- Called by the renderer ---
  int overlayOrder() const override { return order_; }
  // A screen canvas draws through its layer (see CanvasLayer): recorded here, before the world.
  void PrepareOverlay(Graphics& g) override;
  void DrawOverlay(Graphics& g) override;
  void Draw(Graphics& g) override;

  // Joins the overlays (screen space) or the world's draw list (world space), and leaves.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Register();
  void Unregister();
  void DrawTree(Graphics& g);
  void WalkNode(const GameObject& node, const RectTransform::Frame& parent, float alpha, bool root,
                const Visitor& visit) const;
  // True when `meet` stopped the walk.
  bool HitNode(const GameObject& node, const RectTransform::Frame& parent, bool root, const Meet& meet) const;

  RenderMode mode_;
  int order_ = 0;
  int layer_;
  bool registered_ = false;
  UISystem* ui_ = nullptr;  // the UI system of its scene that a screen-space canvas joined
  std::unique_ptr<CanvasLayer> drawing_;  // made when first drawn as an overlay
  friend class UISystem;
};

}  // namespace sky
