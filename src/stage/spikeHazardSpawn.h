#pragma once
// spikeHazardSpawn: before its first frame, spawns a spike hazard at each of its points with
// a chance of 40 %, at the point's position and rotation, as a free object of the scene, unless
// the character stands where that spike would drop (it would land on or next to it).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class spikeHazardSpawn : public sky::Component {
 public:
  std::vector<sky::Ref<sky::GameObject>> spawnPoints;  // the candidate points
  sky::Template spikeHazardObj;

  void Start() override;
};
