#pragma once
// PhysicsWorld: the engine side of 2D physics (placeholder until the Box2D adapter lands).
namespace sky {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  static PhysicsWorld* current();
  // One fixed step of `dt` seconds: moves bodies and records contacts.
  void Step(float dt);
  // Delivers the contacts recorded by the last Step to the components involved.
  void DeliverContacts();
};

}  // namespace sky
