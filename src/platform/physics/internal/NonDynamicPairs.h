#pragma once
// Part of the physics module's inside: PhysicsWorld owns one; nothing outside the module sees it.
// NonDynamicPairs: contacts between shapes of which neither sits on a dynamic body. Box2D
// never pairs two non-dynamic bodies, but the game needs them: a sweeper trigger moved up
// through static floors and coins, triggers on enemies moved by their transforms, static
// shapes meeting static shapes. After each step, the shapes that moved (or were just built)
// look for new overlaps in Box2D's broad-phase, and the pairs already known that involve a
// moved shape are tested again; a pair of which neither side moved cannot have changed.
// A pair is a trigger contact when either side is a trigger, else a solid one.
#include <cstddef>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

class b2Fixture;

namespace sky {

class Collider2D;
class ContactBook;

class NonDynamicPairs {
 public:
  NonDynamicPairs(PhysicsWorld::Impl& world, ContactBook& book);

  // After a step: `moved` are the colliders whose shapes moved, appeared or changed rules.
  void Update(const std::vector<Collider2D*>& moved);
  // The fixture goes away (or its body turns dynamic / stops simulating): its pairs end.
  void Remove(b2Fixture& fixture);
  int count() const { return int(pairs_.size()); }

 private:
  struct Pair {
    b2Fixture* a;
    b2Fixture* b;
  };
  static bool Eligible(const b2Fixture& f);
  static bool Overlap(const b2Fixture& a, const b2Fixture& b);
  void Begin(b2Fixture& a, b2Fixture& b);
  void EndAt(std::size_t index);
  // In `f`'s list of pair places, `from` becomes `to` (or goes, with kGone).
  static constexpr std::size_t kGone = ~std::size_t(0);
  void Renumber(const b2Fixture* f, std::size_t from, std::size_t to);

  PhysicsWorld::Impl& world_;
  ContactBook& book_;
  std::vector<Pair> pairs_;
  std::set<std::pair<b2Fixture*, b2Fixture*>> index_;  // for look-ups only, smaller pointer first
  std::unordered_map<const b2Fixture*, std::vector<std::size_t>> perFixture_;  // each one's places in pairs_
};

}  // namespace sky
