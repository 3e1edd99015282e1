/*
 * Destroys what collides with it or enters its trigger, unless the touching collider's object is
 * tagged Player.
 */
#include "player/fullTrashCollector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace sky;

void fullTrashCollector::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Player)) Destroy(other.gameObject());
}

void fullTrashCollector::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.collider || collision.collider->gameObject().CompareTag(Tags::Player)) return;
  Rigidbody2D* body = collision.collider->attachedRigidbody();
  // The rigidbody's object is preferred, so a hit on a child collider removes the whole body.
  Destroy(body ? body->gameObject() : collision.collider->gameObject());
}
