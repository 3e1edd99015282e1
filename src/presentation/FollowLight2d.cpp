/*
 * Copies the position of `toFollow` every frame, or stays put without one.
 */
#include "presentation/FollowLight2d.h"

#include "platform/core/Transform.h"

void FollowLight2d::Update() {
  if (toFollow) transform().SetPosition(toFollow->transform().position());
}
