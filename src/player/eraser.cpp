/*
 * Logs each collision or trigger contact and destroys the other object, sparing its own.
 */
#include "player/eraser.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace sky;

void eraser::OnCollisionEnter2D(const Collision2D& collision) {
  Log::Info("this shouldnt happen");
  if (!collision.collider) return;
  Rigidbody2D* body = collision.collider->attachedRigidbody();
  // A collider can sit on a child of its rigidbody's object; destroying the body's object removes
  // the whole thing and not just that part.
  GameObject& owner = body ? body->gameObject() : collision.collider->gameObject();
  if (&owner != &gameObject()) Destroy(owner);
}

void eraser::OnTriggerEnter2D(Collider2D& other) {
  Log::Info("this shouldnt happen");
  if (&other.gameObject() != &gameObject()) Destroy(other.gameObject());
}
