#pragma once
// respawnSetter: sets nothing; it only reports touches ("save col", "save trig"). Respawn
// points come from the stage maker.
#include "platform/core/Component.h"

class respawnSetter : public sky::Component {
 public:
  void OnCollisionEnter2D(const sky::Collision2D& collision) override;
  void OnTriggerEnter2D(sky::Collider2D& other) override;
};
