#pragma once
// KnightRig: the knight's rig as the art tools write it (tools/art/rig.py →
// assets/art_layout.json, key "knight"): for every body part its pivot in the part's image,
// and for every renderer of the figure its part, its parent renderer, its joint and its draw
// order. The game builds the figure from this file, so an art change reaches it without
// numbers copied by hand; a skin (Skins/BM_<name>) supplies the sprites, in authored order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"

class KnightRig {
 public:
  struct Renderer {
    std::string name;    // the figure's child object ("arm_left")
    std::string parent;  // the renderer it hangs from; "" for the figure itself
    sky::Vec2 joint;     // art px, y up: from the parent's joint, or from the origin without one
    sky::Vec2 pivot;     // art px from the part image's top left, y down
    std::size_t skinIndex = 0;  // the part's sprite in a skin's authored order (0 body ... 4 leg)
    int order = 0;              // draw order, 0 furthest back
    bool far = false;           // on the far side of the figure (drawn in shade)
  };

  // Reads the rig from layout JSON text; nullopt (with the reason in `error`) when it is not
  // a complete rig.
  static std::optional<KnightRig> Parse(std::string_view json, std::string* error = nullptr);
  // Reads assets/art_layout.json under the asset root; nullopt (logged) when it cannot.
  static std::optional<KnightRig> Load();

  // In file order, which puts every parent before its children.
  std::vector<Renderer> renderers;
};
