/*
 * Draws a UI tree and finds what a touch meets in it, with two recursive walks over the same
 * objects that run in opposite orders. Both start from the frame RootFrame gives and derive each
 * child's frame from its parent's, so no frame is stored between calls. Register and Unregister
 * tie the canvas to either the screen overlays and the scene's UISystem or the world's draw list.
 * An overlay is recorded by PrepareOverlay and then shown by DrawOverlay; a world canvas walks its
 * tree directly in Draw.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

namespace sky {
namespace {
// What the walk needs from one object's components, found in one pass.
struct NodeParts {
  const RectTransform* rect = nullptr;
  float alpha = 1;      // of the enabled groups on the object
  bool blocks = true;   // every enabled group on the object blocks raycasts
  bool ownCanvas = false;
};
// Disabled components are skipped, so a disabled nested Canvas does not claim its subtree and the
// outer canvas goes on drawing it. The first enabled RectTransform wins, while several groups
// combine: alphas 0.5 and 0.5 give 0.25.
NodeParts PartsOf(const GameObject& o) {
  NodeParts p;
  for (const auto& c : o.components()) {
    Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (!p.rect) p.rect = ComponentAs<RectTransform>(comp);
    if (auto* g = ComponentAs<CanvasGroup>(comp)) {
      p.alpha *= g->alpha;
      p.blocks = p.blocks && g->blocksRaycasts;
    }
    if (ComponentAs<Canvas>(comp)) p.ownCanvas = true;
  }
  return p;
}
}  // namespace

Canvas::Canvas(RenderMode mode) : mode_(mode), layer_(SortingLayers::IndexOf("Default")) {}
// Defined here, where CanvasLayer is a complete type, because the unique_ptr member has to be able
// to delete it.
Canvas::~Canvas() = default;

// Unregister and Register both pick their list by mode_, so the canvas must leave before the mode
// changes and join after. One that is not registered just takes the new mode.
void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == mode_) return;
  bool was = registered_;
  if (was) Unregister();
  mode_ = mode;
  if (was) Register();
}

void Canvas::SetSortingLayer(std::string_view name) { layer_ = SortingLayers::IndexOf(name); }

void Canvas::OnEnable() { Register(); }
void Canvas::OnDisable() { Unregister(); }

void Canvas::Register() {
  if (registered_) return;
  registered_ = true;
  if (mode_ == RenderMode::ScreenSpace) {
    ScreenOverlays::Add(this);
    // Remembered so that Unregister leaves the very system joined here; null when the scene has
    // none.
    ui_ = gameObject().scene().part<UISystem>();
    if (ui_) ui_->AddScreenCanvas(*this);
  } else {
    DrawList::Add(this);
  }
}

void Canvas::Unregister() {
  if (!registered_) return;
  registered_ = false;
  if (mode_ == RenderMode::ScreenSpace) {
    ScreenOverlays::Remove(this);
    if (ui_) ui_->RemoveScreenCanvas(*this);
    ui_ = nullptr;
    drawing_.reset();  // what it kept is let go; nothing it recorded is drawn
  } else {
    DrawList::Remove(this);
  }
}

RectTransform::Frame Canvas::ScreenFrame() {
  RectTransform::Frame f;
  f.rect = {0, 0, kScreenSize.x, kScreenSize.y};
  // Flips y, since the canvas counts up from the bottom and the screen down from the top: canvas
  // point (100, 200) lands at (100, 1080).
  f.toScreen = {1, 0, 0, -1, 0, kScreenSize.y};
  return f;
}

RectTransform::Frame Canvas::RootFrame(const Graphics* g) const {
  if (mode_ == RenderMode::ScreenSpace) return ScreenFrame();
  RectTransform::Frame f;
  f.rect = {0, 0, size.x, size.y};
  if (!g) {
    f.toScreen = {1, 0, 0, -1, 0, size.y};
    return f;
  }
  // Canvas units -> the object's local units (centred) -> world -> screen. The camera is a
  // flat 2D projection, so three points pin its map down exactly.
  const float k = worldUnitsPerPixel;
  // With the default size and scale, corner (0, 0) goes to (-18, -32) and the middle (360, 640) to
  // (0, 0).
  Transform::Affine toLocal{k, 0, 0, k, -0.5f * size.x * k, -0.5f * size.y * k};
  Vec2 o = g->WorldToScreen({0, 0}), ex = g->WorldToScreen({1, 0}), ey = g->WorldToScreen({0, 1});
  // The screen image of each world axis, less that of the origin, is one column of the matrix. The
  // product below applies right to left.
  Transform::Affine camera{ex.x - o.x, ey.x - o.x, ex.y - o.y, ey.y - o.y, o.x, o.y};
  f.toScreen = camera * transform().localToWorld() * toLocal;
  return f;
}

std::vector<Canvas*> Canvas::ScreenCanvasesTopFirst() {
  const UISystem* ui = UISystem::current();
  return ui ? ui->ScreenCanvasesTopFirst() : std::vector<Canvas*>{};
}

void Canvas::PrepareOverlay(Graphics& g) {
  if (!drawing_) drawing_ = std::make_unique<CanvasLayer>();
  drawing_->Prepare(g, [this](Graphics& into) { DrawTree(into); });
}

void Canvas::DrawOverlay(Graphics& g) {
  if (drawing_ && drawing_->prepared())
    drawing_->Draw(g);
  else
    DrawTree(g);
}
void Canvas::Draw(Graphics& g) { DrawTree(g); }

void Canvas::DrawTree(Graphics& g) {
  Walk(&g, [&g](UIElement& e, const RectTransform::Frame& f, float alpha) { e.DrawUI(g, f, alpha); });
}

// Groups above the canvas are multiplied in here, starting at the parent: WalkNode counts the
// root's own groups, and starting at the root would apply them twice.
void Canvas::Walk(const Graphics* g, const Visitor& visit) const {
  const GameObject& root = gameObject();
  if (!root.activeInHierarchy()) return;
  float alpha = 1;
  if (const Transform* p = root.transform().parent()) alpha = CanvasGroup::AlphaAt(p->gameObject());
  WalkNode(root, RootFrame(g), alpha, true, visit);
}

void Canvas::WalkNode(const GameObject& node, const RectTransform::Frame& parent, float alpha, bool root,
                      const Visitor& visit) const {
  if (!node.activeSelf()) return;
  NodeParts parts = PartsOf(node);
  if (parts.ownCanvas && !root) return;
  // The root fills the frame it was given, whatever its own RectTransform says; an object without
  // one passes its parent's frame on.
  RectTransform::Frame f = (parts.rect && !root) ? parts.rect->ChildFrame(parent) : parent;
  alpha *= parts.alpha;
  // Alphas only multiply, so nothing under a fully faded group can show.
  if (alpha <= 0) return;
  for (const auto& c : node.components())
    if (auto* e = dynamic_cast<UIElement*>(c.get()); e && e->enabled()) visit(*e, f, alpha);
  for (const Transform* child : node.transform().children()) WalkNode(child->gameObject(), f, alpha, false, visit);
}

// Targets arrive topmost first, so the first one containing the point is the answer and ends the
// walk.
UIElement* Canvas::Raycast(Vec2 screen) const {
  UIElement* hit = nullptr;
  ForEachTarget([&](UIElement& e, const RectTransform::Frame& f) {
    if (f.Contains(screen)) hit = &e;
    return hit != nullptr;
  });
  return hit;
}

void Canvas::ForEachTarget(const Meet& meet) const {
  const GameObject& root = gameObject();
  if (!isActiveAndEnabled() || mode_ != RenderMode::ScreenSpace) return;
  if (const Transform* p = root.transform().parent(); p && !CanvasGroup::BlocksRaycastsAt(p->gameObject())) return;
  HitNode(root, RootFrame(nullptr), true, meet);
}

// The mirror of WalkNode: children before the object's own components, both last to first, so what
// is drawn last is tried first. Alpha plays no part, so a faded element can still be hit.
bool Canvas::HitNode(const GameObject& node, const RectTransform::Frame& parent, bool root, const Meet& meet) const {
  if (!node.activeSelf()) return false;
  NodeParts parts = PartsOf(node);
  if (parts.ownCanvas && !root) return false;
  // Blocking is AND-ed down, so nothing under a group that lets touches through can be hit.
  if (!parts.blocks) return false;
  RectTransform::Frame f = (parts.rect && !root) ? parts.rect->ChildFrame(parent) : parent;
  const auto& children = node.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (HitNode((*it)->gameObject(), f, false, meet)) return true;
  const auto& comps = node.components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it)
    if (auto* e = ComponentAs<UIElement>(it->get()); e && e->enabled() && e->raycastTarget && meet(*e, f)) return true;
  return false;
}

}  // namespace sky
