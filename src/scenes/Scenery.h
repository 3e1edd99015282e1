#pragma once
// Scenery: the backdrop of the game scene, built under the main camera so it travels with
// the view: the sky strips, the stars, the far backdrop (two mountain bands) and the three
// cloud layers, with the managers that move them (sceneryManager sideways, HeightScenery
// by height climbed), and the theme manager that dresses the world. Drawn back to front:
// sky, stars, far clouds, far mountains, middle clouds, near mountains, near clouds, all in
// the "Background" sorting layer, behind the floors.
#include <cstdint>

#include "platform/core/GameObject.h"

namespace scenery {

// Builds the backdrop under `camera`. The theme manager is made first, so every marked
// object created after it (this backdrop included) is dressed in the app's theme, picked
// from `seed` on the first load and kept from then on. `startFloor` is the floor a tower
// started part-way up stands at, for the sky's height.
void Build(sky::GameObject& camera, std::uint64_t seed, int startFloor);

}  // namespace scenery
