#pragma once
// oneWayPlatform: lets the player pass through one platform while inside the platform's
// trigger zone, by ignoring collisions between the two colliders.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"

class oneWayPlatform : public sky::Component {
 public:
  sky::Ref<sky::Collider2D> pcCollider;      // the collider of the player (the object tagged "Player")
  sky::Ref<sky::Collider2D> parentCollider;  // the platform's solid collider

  void Awake() override;
  void OnTriggerEnter2D(sky::Collider2D& other) override;
  void OnTriggerExit2D(sky::Collider2D& other) override;
};
