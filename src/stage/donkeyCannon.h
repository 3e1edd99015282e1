#pragma once
// donkeyCannon: the cannon the knight climbs into (its trigger is tagged "donkeyCannon"; the
// knight fires along the cannon's own x axis). It spins about the screen's z axis at
// `rotationDirection` degrees a second, in a sense drawn before its first frame, while its
// aiming arrow bobs out along the barrel and back.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

class donkeyCannon : public sky::Component {
 public:
  sky::Ref<sky::GameObject> arrow;  // the aiming arrow child
  float timeSeed = 0;               // phase of the bobbing
  float amplitude = 0.5f;           // bobbing distance
  float frequency = 0.5f;           // bobbing period divisor
  float rotationDirection = 120;    // degrees per second; the sign is the sense

  void Start() override;
  void Update() override;

 private:
  sky::Vec3 arrowVector;
  float startPos = 0;  // rest local x of the arrow
};
