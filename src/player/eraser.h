#pragma once
// eraser: removes whatever touches it, and says so, since nothing should reach it.
#include "platform/core/Component.h"

class eraser : public sky::Component {
 public:
  void OnCollisionEnter2D(const sky::Collision2D& collision) override;
  void OnTriggerEnter2D(sky::Collider2D& other) override;
};
