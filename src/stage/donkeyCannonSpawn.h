#pragma once
// donkeyCannonSpawn: before its first frame, moves each of its points to a random world x in
// [-15, 15] (keeping height and depth) and spawns a donkey cannon there, with the point's
// rotation, as a free object of the scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vec3.h"

class donkeyCannonSpawn : public sky::Component {
 public:
  std::vector<sky::Ref<sky::GameObject>> spawnPoints;  // one cannon per point
  sky::Template donkeyCannonObj;

  void Start() override;

 private:
  sky::Vec3 adjustedPos;
};
