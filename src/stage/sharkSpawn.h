#pragma once
// sharkSpawn: before its first frame, spawns a shark at every one of its points, at the
// point's position and rotation, as a free object of the scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class sharkSpawn : public sky::Component {
 public:
  std::vector<sky::Ref<sky::GameObject>> sharkPoints;
  sky::Template shark;

  void Start() override;
};
