#pragma once
// The tower with nothing on its floors, for the tests of the climb's own mechanics (the
// pass-through floors, the wrap, the sweeper, the tutorial's way out): every floor kind is
// the plain floor and the fillers' pools are empty, so a steady tapper is never ended by a
// hazard or an enemy. Call it after the scene loads and after every frame: a run that follows
// a death reloads the scene with its full stage maker.
#include "scenes/FloorTemplates.h"
#include "stage/stageMaker.h"

inline void KeepTowerBare() {
  stageMaker* maker = stageMaker::Instance.get();
  if (!maker || !maker->coinBunch) return;  // gone, or already bare
  for (sky::Template* t : {&maker->platformLong, &maker->platformLongBreakables, &maker->platformLongSpiky,
                           &maker->platformLongDonkeyCannon, &maker->platformLongWater, &maker->platformBoss})
    *t = floors::Plain();
  maker->bonusRooms = {floors::Plain()};
  maker->groundHazards.clear();
  maker->airHazards.clear();
  maker->npcHazards.clear();
  maker->aerialNpcHazards.clear();
  maker->coinBunch = sky::Template();
}
