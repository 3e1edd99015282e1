#pragma once
// ScreenOverlays: what the renderer draws over the whole world each frame, in screen space
// (the UI's screen canvases). An overlay adds itself when enabled and removes itself when
// disabled; overlays are drawn by ascending order, then in the order they were added.
#include <vector>

namespace sky {

class Graphics;

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual int overlayOrder() const = 0;
  // Draws in logical screen pixels; must not add or remove overlays.
  virtual void DrawOverlay(Graphics& g) = 0;
  // Called on every overlay, in drawing order, before the frame's world is drawn: an overlay
  // that will write a box over opaque says so here (Graphics::SetCovered).
  virtual void PrepareOverlay(Graphics& /*g*/) {}
};

// Global, one list for the process, for the same reason as DrawList: an overlay (a screen
// canvas, the replay badge, the save notice) joins it when enabled, with no renderer in hand,
// and leaves it when disabled; the running engine's renderer draws it after the world.
class ScreenOverlays {
 public:
  static void Add(ScreenOverlay* o);
  static void Remove(ScreenOverlay* o);
  static void PrepareAll(Graphics& g);
  static void DrawAll(Graphics& g);
  static int count();
};

}  // namespace sky
