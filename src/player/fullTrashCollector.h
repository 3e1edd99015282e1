#pragma once
// fullTrashCollector: removes whatever touches it, except the player character.
#include "platform/core/Component.h"

class fullTrashCollector : public sky::Component {
 public:
  void OnTriggerEnter2D(sky::Collider2D& other) override;
  void OnCollisionEnter2D(const sky::Collision2D& collision) override;
};
