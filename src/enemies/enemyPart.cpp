/*
 * Passes a part's destruction on to the enemy it belongs to.
 */
#include "enemies/enemyPart.h"

#include "platform/physics/Rigidbody2D.h"

using namespace sky;

void enemyPart::OnDestroy() {
  GameObject* whole = owner.get();
  if (!whole)
    if (Rigidbody2D* body = gameObject().GetComponentInParent<Rigidbody2D>()) whole = &body->gameObject();
  // Removing the whole enemy destroys its parts as well, which brings them here; the pending check
  // keeps them from asking again.
  if (whole && whole != &gameObject() && !whole->pendingRemoval()) Destroy(*whole);
}
