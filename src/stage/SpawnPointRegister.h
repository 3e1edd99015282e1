#pragma once
// SpawnPointRegister: the marker on every floor template where the next floor begins. When
// its floor is spawned it moves the stage maker's respawn point to the base of this floor and
// the next spawn point to itself.
#include "platform/core/Component.h"

class SpawnPointRegister : public sky::Component {
 public:
  void OnEnable() override;
};
