/*
 * Tracks the current physics world; stepping and contact delivery have no effect.
 */
#include "platform/PhysicsWorld.h"

namespace sky {
namespace {
PhysicsWorld* gCurrent = nullptr;
}
PhysicsWorld::PhysicsWorld() { gCurrent = this; }
PhysicsWorld::~PhysicsWorld() {
  // An older world's end does not clear a newer one.
  if (gCurrent == this) gCurrent = nullptr;
}
PhysicsWorld* PhysicsWorld::current() { return gCurrent; }
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DeliverContacts() {}
}  // namespace sky
