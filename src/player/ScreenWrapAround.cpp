/*
 * Wraps an object horizontally around view edges that are measured once, in Awake.
 */
#include "player/ScreenWrapAround.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

using namespace sky;

void ScreenWrapAround::Awake() {
  if (Camera* cam = Camera::main()) {
    leftBounds = cam->ViewportToWorldPoint({0, 1, 0});
    rightBounds = cam->ViewportToWorldPoint({1, 1, 0});
  }
}

void ScreenWrapAround::Update() {
  Vec3 p = transform().position();
  if (p.x > rightBounds.x + boundsEase) transform().SetPosition({leftBounds.x - boundsEase, p.y, p.z});
  // Read again because the first check may have moved the object; the strict comparison leaves one
  // placed exactly on the limit where it is.
  p = transform().position();
  if (p.x < leftBounds.x - boundsEase) transform().SetPosition({rightBounds.x + boundsEase, p.y, p.z});
}
