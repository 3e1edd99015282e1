#pragma once
// CannonWarning: the shield boss's tell. It lights `glow` (the muzzle's fire) for the last
// kLead seconds of real time before each of the boss's actions while the boss is awake and
// alive, and before it wakes while the player is within kWakeRoom of waking it (its first
// action comes in the frame it wakes), so the player sees a ball or a soldier coming.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AutoDefense;

class CannonWarning : public sky::Component {
 public:
  void LateUpdate() override;

  sky::Ref<AutoDefense> boss;       // set in the scene
  sky::Ref<sky::GameObject> glow;   // set in the scene: shown as the tell

  static constexpr float kLead = 0.6f;
  static constexpr float kWakeRoom = 30;  // units beyond the boss's waking distance
};
