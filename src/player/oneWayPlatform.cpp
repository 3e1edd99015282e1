#include "player/oneWayPlatform.h"

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

using namespace sky;

void oneWayPlatform::Awake() {
  if (GameObject* pc = gameObject().scene().Find("pc")) pcCollider = pc->GetComponent<Collider2D>();
}

void oneWayPlatform::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("pc") || !pcCollider || !parentCollider) return;
  Physics2D::IgnoreCollision(*pcCollider, *parentCollider, true);
}

void oneWayPlatform::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("pc") || !pcCollider || !parentCollider) return;
  Physics2D::IgnoreCollision(*pcCollider, *parentCollider, false);
  parentCollider->SetEnabled(true);
}
