/*
 * Shifts the stage maker's two floor positions up by one floor whenever the marker is enabled.
 */
#include "stage/SpawnPointRegister.h"

#include "platform/core/Transform.h"
#include "stage/stageMaker.h"

void SpawnPointRegister::OnEnable() {
  if (!stageMaker::Instance) return;
  // Must come first, as the next line overwrites the value read here.
  stageMaker::Instance->respawnPoint = stageMaker::Instance->nextSpawnPoint;
  stageMaker::Instance->nextSpawnPoint = transform().position();
}
