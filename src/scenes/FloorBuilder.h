#pragma once
// FloorBuilder: makes the floor templates the stage maker stacks. Every floor follows one
// contract, which the builder applies after the template's own content, so a template
// describes only what is its own:
//   - its root tagged "Floor" (the stage maker's reset removes all of them);
//   - a "trashTrigger" just under the surface: the sweeper meets it and frees the floor's place;
//   - a "floorPoints5" score band above a standing character's head, whose pennant flashes
//     when the character scores it;
//   - a spawn-point marker (SpawnPointRegister) kSpacing above the base, where the next floor
//     begins.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace floors {

// Height from one floor's surface to the next: a plain jump (about 19 units) clears it.
inline constexpr float kSpacing = 15.f;
// Wider than the view plus both wrap margins, so the runner never runs off a floor.
inline constexpr float kWidth = 60.f;
// The contract's places, from the floor's base (the top of its surface).
inline constexpr float kTrashDepth = 3.f;     // the sweeper meets this just under the floor
inline constexpr float kPointsHeight = 7.5f;  // over a standing character's head: crossed on the way up

class FloorBuilder {
 public:
  // What a template puts on its floor, on a root that already stands where the floor goes.
  using Content = std::function<void(sky::GameObject& root)>;

  // A floor template called `name`: `content` first, then the floor base.
  static sky::Template Make(std::string name, Content content);

 private:
  static void ApplyBase(sky::GameObject& root);
};

}  // namespace floors
