#pragma once
// splashScreen: the first scene's one behaviour. It notes the launch ("respawnCounter" saved
// as 3), shows the splash for `wait` seconds and then loads the game scene "levelScene".
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

class splashScreen : public sky::Component {
 public:
  void Start() override;
  float waitSeconds() const { return wait; }

 private:
  sky::Coroutine Open();
  float wait = 2;
};
