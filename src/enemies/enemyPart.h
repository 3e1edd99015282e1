#pragma once
// enemyPart: marks a collider's object inside a many-part enemy (a flyer's segment). The
// player's rules remove the object that owns the enemy's body, but a sweeper, a clean-up
// volume or the respawn clearing may remove only the collider's own object: when that
// happens, the part takes the whole enemy with it, so no headless segments are left behind.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class enemyPart : public sky::Component {
 public:
  void OnDestroy() override;

  // The enemy's root, set in the template; when unset, the object that owns the body the
  // part's collider sits on (never the floor the enemy stands on).
  sky::Ref<sky::GameObject> owner;
};
