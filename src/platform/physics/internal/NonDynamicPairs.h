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
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

class b2Body;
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
  // The fixture goes away to be built again in this step (a collider's new shape): its pairs
  // leave the list as with Remove, but their contacts are kept aside. The next Update finds
  // them again without a word to the contact book, and ends under a hold those it does not
  // find: the same events in the same order as ending them under a hold and beginning them
  // again, without the cost of either.
  void Detach(b2Fixture& fixture);
  int count() const { return int(pairs_.size()); }

 private:
  struct Pair {
    b2Fixture* a;
    b2Fixture* b;
  };
  static bool Eligible(const b2Fixture& f);
  static const b2Body* BodyOf(const Collider2D& c);  // nullptr without a shape
  // New pairs of the shapes of moved[from, to), all on one body.
  void Look(const std::vector<Collider2D*>& moved, std::size_t from, std::size_t to);
  static bool Overlap(const b2Fixture& a, const b2Fixture& b);
  void Begin(b2Fixture& a, b2Fixture& b);
  // Whether the two fixtures are a pair of the list.
  bool Paired(const b2Fixture& a, const b2Fixture& b) const;
  // The fixture's places in the list (an empty list for a fixture without pairs).
  std::vector<std::size_t>& PlacesOf(const b2Fixture* f);
  // Adds the pair to the list (and its look-ups) only.
  void Link(b2Fixture& a, b2Fixture& b);
  // Takes the pair at `index` out of the list (the last one fills its place) and gives it back.
  Pair Unlink(std::size_t index);
  void EndAt(std::size_t index);
  // A kept-aside contact of the two fixtures' colliders takes the pair back.
  bool Reattach(b2Fixture& a, b2Fixture& b);
  // Kept-aside contacts not found again end as a rebuilt shape's contacts do: under a hold.
  void EndDetached();
  // In `f`'s list of pair places, `from` becomes `to` (or goes, with kGone).
  static constexpr std::size_t kGone = ~std::size_t(0);
  void Renumber(const b2Fixture* f, std::size_t from, std::size_t to);

  PhysicsWorld::Impl& world_;
  ContactBook& book_;
  std::vector<Pair> pairs_;
  std::unordered_map<const b2Fixture*, std::vector<std::size_t>> perFixture_;  // each one's places in pairs_
  // The fixture pairs of detached shapes, by their colliders (smaller pointer first).
  struct Detached {
    Collider2D* a;
    Collider2D* b;
    bool found = false;  // taken back by a pair found again
    bool operator<(const Detached& o) const { return a != o.a ? std::less<Collider2D*>()(a, o.a) : std::less<Collider2D*>()(b, o.b); }
  };
  std::vector<Detached> detached_;
  std::vector<b2Fixture*> found_;  // scratch of Look
};

}  // namespace sky
