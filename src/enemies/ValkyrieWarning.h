#pragma once
// ValkyrieWarning: the valkyrie's tell. Its bolt leaves the crossbow the moment the valkyrie
// finds the player and is ready, often close by; so `glow` (a spark on the crossbow) lights
// from kLead seconds of real time before it is ready to shoot until it shoots: a valkyrie
// that glows will fire at the knight it sees.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class npcValkyrie;

class ValkyrieWarning : public sky::Component {
 public:
  void LateUpdate() override;

  sky::Ref<npcValkyrie> valkyrie;  // set in the scene
  sky::Ref<sky::GameObject> glow;  // set in the scene: shown as the tell

  static constexpr float kLead = 0.4f;
};
