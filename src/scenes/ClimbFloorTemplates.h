#pragma once
// The floors of the climb after the tutorial, besides the plain one: the long floors (plain,
// with breakables, spiky), the donkey-cannon floor, the water floor and the bonus rooms. Each
// is made by FloorBuilder (the floor base, see FloorBuilder.h) and carries the filler and the
// spawn points its layout needs; what the fillers place comes from the stage maker's pools.
#include <vector>

#include "platform/core/Template.h"

namespace floors {

const sky::Template& Long();
const sky::Template& LongBreakables();
const sky::Template& LongSpiky();
const sky::Template& LongDonkeyCannon();
const sky::Template& LongWater();
// Coin rooms: no filler, only rewards (one is chosen at random for a bonus floor).
const std::vector<sky::Template>& BonusRooms();

}  // namespace floors
