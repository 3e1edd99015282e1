#pragma once
// HazardDraw: the draw every filler makes. A filler lists its spawn actions in an ordered
// method list (an action may stand in it several times: that is how a filler weights its
// outcomes), copies it, and runs n = min(list length, difficulty + 1) actions picked at
// random without putting them back. Also the pool pick the actions share.
#include <functional>
#include <vector>

#include "platform/core/Template.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace sky {
class GameObject;
class Scene;
}
class stageMaker;

class HazardDraw {
 public:
  // A bound spawn action of a filler: no arguments, no result.
  using Action = std::function<void()>;
  using MethodList = std::vector<Action>;

  // Copies `list` into `working`, then runs n actions from it, each picked uniformly among
  // the entries left and removed once run. `beforeEach` (when set) is told n before each
  // action. Returns n.
  static int Run(const MethodList& list, MethodList& working, int difficulty,
                 const std::function<void(int n)>& beforeEach = {});

  // True when the player character (the scene object "pc") stands on the floor whose base
  // (the top of its surface) is at height `baseY` in `scene`: within its first few units
  // above it.
  static bool CharacterOnFloorAt(const sky::Scene& scene, float baseY);
  // True when the character is down (its body's collider is off from its death until a
  // respawn switches it on again) and `floor` is the newest floor, where the respawn will set
  // it (the stage maker's respawn point is the floor's base).
  static bool RespawnsOn(const sky::GameObject& floor, const stageMaker& maker);
  // True when the character's body (about 3 wide and 6 tall over its feet) overlaps the world
  // box from `min` to `max` in `scene`. For a trap or a spawner that must not arm or place
  // something in or under the character.
  static bool CharacterIn(const sky::Scene& scene, sky::Vec2 min, sky::Vec2 max);
  // Whether a filler fills the floor whose root is `floor`: not without a stage maker (a
  // warning), nor while the character is down and will respawn on it (an info line); the
  // lines name `filler`.
  static bool ShouldFill(const char* filler, const stageMaker* maker, const sky::GameObject& floor);

  // A uniformly chosen template of `pool`, or `pool`'s first. An empty pool is a scene error:
  // logged with `poolName`, and nullptr (nothing to spawn).
  static const sky::Template* Pick(const std::vector<sky::Template>& pool, const char* poolName);
  static const sky::Template* First(const std::vector<sky::Template>& pool, const char* poolName);
  // Spawns `templ` (when set) at `position` with the identity rotation, as a free object of
  // the scene, not a child of the floor; but nothing where it would be placed into the
  // character itself: then nullptr. What it spawns is handed to the stage maker, which
  // removes it once the sweeper has passed it (stageMaker::AddLoose).
  static sky::GameObject* Spawn(const sky::Template* templ, sky::Vec3 position);
};
