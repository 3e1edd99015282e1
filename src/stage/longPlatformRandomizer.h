#pragma once
// longPlatformRandomizer: before its first frame, jiggles each of its platform pieces
// sideways by a random local x in [-0.5, 0.5], keeping their local heights.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

class longPlatformRandomizer : public sky::Component {
 public:
  std::vector<sky::Ref<sky::GameObject>> platforms;

  void Start() override;

 private:
  sky::Vec3 pos;
};
