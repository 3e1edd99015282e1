#pragma once
// Drawable: anything the renderer draws in the world (sprites, particles, trails). It adds
// itself to the DrawList when enabled and removes itself when disabled. Each frame the
// renderer draws the list sorted by sorting layer, then sorting order, then the order in
// which they were added; screen-space UI comes after the whole world.
#include <string_view>
#include <vector>

namespace sky {

class Graphics;

class Drawable {
 public:
  virtual ~Drawable() = default;
  // Index in SortingLayers (drawn back to front by index).
  virtual int sortingLayerIndex() const = 0;
  virtual int sortingOrder() const = 0;
  // Draws itself; must not add or remove drawables.
  virtual void Draw(Graphics& g) = 0;
};

// Global, one list for the process: a drawable joins it from its OnEnable, which has no
// renderer in hand (components are made by templates before any renderer is asked), and the
// renderer of the running engine walks it once a frame. Entries are removed by their own
// OnDisable, so the list never outlives what it holds; two engines at once (tests) share it.
class DrawList {
 public:
  static void Add(Drawable* d);
  static void Remove(Drawable* d);
  // The drawables in drawing order (sorted on each call; stable).
  static std::vector<Drawable*> Sorted();
  static int count();
};

// SortingLayers: the named sorting layers, back to front.
class SortingLayers {
 public:
  // The index of `name`; unknown names give the "Default" layer's index.
  static int IndexOf(std::string_view name);
  static const std::vector<std::string_view>& Names();
};

}  // namespace sky
