/*
 * Waits for the player's first touch, then shakes and counts down in Update until the platform
 * destroys itself. The `activated` flag joins the two methods and also keeps later touches from
 * moving the rest position.
 */
#include "stage/breakablePlatform.h"

#include "platform/core/Random.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

using namespace sky;

namespace {
constexpr Tag kPlayerTag = Tags::Player;
}

void breakablePlatform::OnCollisionEnter2D(const Collision2D& collision) {
  if (activated || !collision.collider || !collision.collider->gameObject().CompareTag(kPlayerTag)) return;
  // Must be taken before the shaking starts, or a jittered position would become the centre.
  if (shakeGroup) originalPos = shakeGroup->transform().localPosition();
  activated = true;
}

void breakablePlatform::Update() {
  if (!activated) return;
  if (shakeGroup) {
    shakePos = {Random::Range(-shakeRange, shakeRange), Random::Range(-shakeRange, shakeRange), 0};
    // Offset from the saved position, so the jitter does not add up over the frames.
    shakeGroup->transform().SetLocalPosition({originalPos.x + shakePos.x, originalPos.y + shakePos.y, originalPos.z});
  }
  timer -= Time::deltaTime();
  if (timer <= 0) Destroy(gameObject());
}
