#pragma once
// PlatformShuffler: before its first frame, puts each of its platform pieces at a random
// world x in [-range, range], keeping their heights.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

class PlatformShuffler : public sky::Component {
 public:
  std::vector<sky::Ref<sky::GameObject>> platforms;  // the pieces, placed in this order
  float range = 21;  // half-width of the x range, world units

  void Start() override;

 private:
  sky::Vec3 targetPosition;
};
