/*
 * Switches collision between the player's collider and one platform off on entering the zone and
 * on again on leaving it.
 */
#include "player/oneWayPlatform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/physics/Physics2D.h"

using namespace sky;

void oneWayPlatform::Awake() {
  if (GameObject* pc = gameObject().scene().FindWithTag(Tags::Player)) pcCollider = pc->GetComponent<Collider2D>();
}

void oneWayPlatform::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Pc) || !pcCollider || !parentCollider) return;
  Physics2D::IgnoreCollision(*pcCollider, *parentCollider, true);
}

void oneWayPlatform::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Pc) || !pcCollider || !parentCollider) return;
  Physics2D::IgnoreCollision(*pcCollider, *parentCollider, false);
  // Ignoring a pair leaves the collider's own enabled state alone, so that is restored separately.
  parentCollider->SetEnabled(true);
}
