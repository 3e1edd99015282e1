/*
 * Holds no state: callers pass in their own directions and bounds, call Start once, then Wrap as
 * they move.
 */
#include "enemies/PatrolLaw.h"

#include "platform/core/Random.h"
#include "platform/render/Camera.h"

using namespace sky;

bool PatrolLaw::DrawReversal() { return Random::value() > 0.5f; }

bool PatrolLaw::Start(Transform& t, std::initializer_list<float*> directions, Vec3& leftBounds, Vec3& rightBounds,
                      bool mirror) {
  const bool reversed = DrawReversal();
  if (reversed) {
    for (float* d : directions) *d = -*d;
    if (mirror) Mirror(t);
  }
  // Taken whether or not the start was reversed, since Wrap needs the bounds either way.
  TakeViewBounds(leftBounds, rightBounds);
  return reversed;
}

void PatrolLaw::TakeViewBounds(Vec3& leftBounds, Vec3& rightBounds) {
  if (Camera* cam = Camera::main()) {
    leftBounds = cam->ViewportToWorldPoint({0, 1, 0});
    rightBounds = cam->ViewportToWorldPoint({1, 1, 0});
  }
}

void PatrolLaw::Mirror(Transform& t) {
  Vec3 s = t.localScale();
  s.x = -s.x;
  t.SetLocalScale(s);
}

void PatrolLaw::Wrap(Transform& t, const Vec3& leftBounds, const Vec3& rightBounds, float boundsEase) {
  Vec3 p = t.position();
  // With bounds -10 and 10 and an ease of 1.5, x = 11.6 goes to -10, while -11.6 goes to 11.5,
  // which the strict test leaves there.
  if (p.x > rightBounds.x + boundsEase) t.SetPosition({leftBounds.x, p.y, p.z});
  p = t.position();
  if (p.x < leftBounds.x - boundsEase) t.SetPosition({rightBounds.x + boundsEase, p.y, p.z});
}
