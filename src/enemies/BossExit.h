#pragma once
// BossExit: the way out of a boss floor whose boss opens none itself. It keeps `exit` hidden
// while `guard` (the boss's body) is there and shows it in the first frame after the body has
// been removed; then it has nothing more to do.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class BossExit : public sky::Component {
 public:
  void Awake() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  sky::Ref<sky::GameObject> guard;  // set in the scene: the body whose removal opens the way
  sky::Ref<sky::GameObject> exit;   // set in the scene: the platforms shown then
  bool open = false;                // the exit is shown
};
