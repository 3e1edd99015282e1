#pragma once
// ContactLog: a test component that records every contact handler its object receives, with
// the physics step it arrived in.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"

class ContactLog : public sky::Component {
 public:
  struct Entry {
    long step;
    sky::Collider2D* other;
    sky::Collision2D collision;
  };
  void OnCollisionEnter2D(const sky::Collision2D& c) override { collisionEnter.push_back({Step(), c.collider, c}); }
  void OnCollisionExit2D(const sky::Collision2D& c) override { collisionExit.push_back({Step(), c.collider, c}); }
  void OnTriggerEnter2D(sky::Collider2D& other) override {
    triggerEnter.push_back({Step(), &other, {}});
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay2D(sky::Collider2D& other) override { triggerStay.push_back({Step(), &other, {}}); }
  void OnTriggerExit2D(sky::Collider2D& other) override { triggerExit.push_back({Step(), &other, {}}); }

  // Stays arrive once per step, every step from the one after the enter to the one before the exit.
  bool StaysEveryStepBetween(long enterStep, long exitStep) const {
    if (long(triggerStay.size()) != exitStep - enterStep - 1) return false;
    for (size_t i = 0; i < triggerStay.size(); ++i)
      if (triggerStay[i].step != enterStep + 1 + long(i)) return false;
    return true;
  }

  std::vector<Entry> collisionEnter, collisionExit, triggerEnter, triggerStay, triggerExit;
  std::function<void(sky::Collider2D&)> onTriggerEnter;

 private:
  static long Step() { return sky::PhysicsWorld::current()->stepCount(); }
};
