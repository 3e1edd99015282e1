#pragma once
// LayerMask: bit masks of physics layers (bit n set = layer n included), as the queries take.
#include <initializer_list>
#include <string_view>

namespace sky {

class LayerMask {
 public:
  static constexpr int kNothing = 0;
  static constexpr int kEverything = ~0;

  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  // The mask holding only `layer` (0 for an index outside 0..31).
  static constexpr int Of(int layer) { return (layer >= 0 && layer < 32) ? int(1u << unsigned(layer)) : 0; }
  // Whether `mask` includes `layer`.
  static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace sky
