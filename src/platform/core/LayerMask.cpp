/*
 * Builds a layer mask by OR-ing one bit per name: layers 0 and 3 give 9.
 */
#include "platform/core/LayerMask.h"

#include "platform/core/Layers.h"

namespace sky {

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view name : layerNames) mask |= Of(Layers::NameToLayer(name));
  return mask;
}

}  // namespace sky
