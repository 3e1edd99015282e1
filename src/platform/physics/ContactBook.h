#pragma once
// ContactBook: which collider pairs touch, and the contact handlers still to be called.
// Box2D reports touching fixture pairs; a collider may have several fixtures, so a pair of
// colliders begins when its first fixture pair touches and ends when its last one stops.
// Handlers run only from Deliver / DeliverQueued (never inside Box2D); they may remove,
// disable or spawn anything, and the contacts that causes are delivered in the same pass.
//
// Ends caused by rebuilding a shape (animation, mirroring) or changing a body type are held:
// the pair waits until the step after, and only if it did not touch again does it end.
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"

namespace sky {

class Collider2D;
class GameObject;

class ContactBook {
 public:
  // One more fixture pair of `a` and `b` touches. `normal` points from a to b; `point`,
  // velocities in game units (zero for triggers).
  void Began(Collider2D& a, Collider2D& b, Vec2 normal, Vec2 point, Vec2 velocityA, Vec2 velocityB);
  // One fixture pair of `a` and `b` stopped touching (or went away).
  void Ended(Collider2D& a, Collider2D& b, Vec2 velocityA, Vec2 velocityB);
  // While held, pairs losing their last touch wait for ResolveHeld instead of ending.
  void SetHold(bool hold) { hold_ = hold; }
  // Held pairs that have not touched again end now.
  void ResolveHeld();

  // Begins recorded from now on belong to physics step `step`.
  void BeginStep(long step) { step_ = step; }
  // The physics step `step` is done: its begins and ends, then one stay per trigger pair that
  // began before this step.
  void Deliver(long step);
  // Delivers begins and ends recorded outside a step (a collider switched off, a removal).
  void DeliverQueued();
  bool delivering() const { return delivering_; }
  // Drops every pair and event of a collider that is being freed without ending its contacts.
  void Forget(const Collider2D& c);

  // Whether `a` and `b` touch now.
  bool Touching(const Collider2D& a, const Collider2D& b) const;
  int pairCount() const { return int(pairs_.size()); }

 private:
  enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit, TriggerStay };
  struct Event {
    Kind kind;
    Ref<Collider2D> a, b;
    Vec2 normal, point, velocityA, velocityB;
  };
  struct Pair {
    Ref<Collider2D> a, b;
    int touching = 0;
    bool trigger = false;
    bool held = false;  // lost its last touch while held
    long beganStep = 0;
  };
  using Key = std::pair<long, long>;
  static Key KeyOf(const Collider2D& a, const Collider2D& b);

  void Send(const Event& e);
  void SendTo(Collider2D& self, Collider2D& other, Kind kind, Vec2 normalToSelf, Vec2 point, Vec2 relVelocity);
  void SendToObject(GameObject& object, Collider2D& self, Collider2D& other, Kind kind, Vec2 normalToSelf,
                    Vec2 point, Vec2 relVelocity);
  void Drain();

  std::map<Key, Pair> pairs_;
  long erased_ = 0;  // pairs taken out of pairs_ so far
  struct Stay {
    Key key;
    std::map<Key, Pair>::iterator at;  // good while no pair was taken out
  };
  std::vector<Stay> stays_;  // scratch of Deliver
  std::vector<Event> queue_;
  long step_ = 0;
  bool hold_ = false;
  bool anyHeld_ = false;  // a pair lost its last touch while held since the last ResolveHeld
  bool delivering_ = false;
};

}  // namespace sky
