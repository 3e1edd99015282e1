#include "scenes/StagePools.h"

#include "scenes/BossTemplates.h"
#include "scenes/ClimbFloorTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/FloorTemplates.h"
#include "scenes/StagePropTemplates.h"
#include "stage/stageMaker.h"

namespace stagepools {

void Dress(stageMaker& maker) {
  maker.platform = floors::Plain();
  maker.platformLong = floors::Long();
  maker.platformLongBreakables = floors::LongBreakables();
  maker.platformLongSpiky = floors::LongSpiky();
  maker.platformLongDonkeyCannon = floors::LongDonkeyCannon();
  maker.platformLongWater = floors::LongWater();
  maker.platformBoss = bosses::BossFloor();  // the dragon on floors 10, 30, ...; the shield boss on 20, 40, ...
  maker.bonusRooms = floors::BonusRooms();
  maker.Tutorials = floors::Tutorials();
  // The fillers' pools. A ground hazard stands on the surface where the filler puts it (the
  // rolling spike, which drops onto the floor from above, comes from the spiky floor's own
  // spawner). Aerial hazard 0 is what floors without bricks hang in the air.
  maker.groundHazards = {stageprops::SpikeTrap()};
  // Repeated entries weigh the draw: walkers come most often.
  maker.npcHazards = {enemies::Walker(), enemies::Walker(), enemies::SpearCarrier(), enemies::Imp(),
                      enemies::FloorCannon()};
  maker.aerialNpcHazards = {enemies::FlyingEnemy(), enemies::FlyingEnemy(), enemies::Valkyrie()};
  maker.airHazards = {stageprops::SpikeBall(), stageprops::CoinBrick()};
  maker.coinBunch = stageprops::CoinBunch();
}

}  // namespace stagepools
