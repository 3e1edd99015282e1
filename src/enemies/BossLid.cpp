/*
 * Filters what enters the trigger by tag and body type, then destroys the object holding the
 * rigidbody, which may be a parent of the touched collider.
 */
#include "enemies/BossLid.h"

#include "enemies/EnemyNames.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace sky;

void BossLid::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(EnemyNames::kHazardTag)) return;
  Rigidbody2D* body = other.attachedRigidbody();
  if (!body || body->bodyType() != RigidbodyType2D::Kinematic) return;
  Destroy(body->gameObject());
}
