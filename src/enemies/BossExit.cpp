/*
 * Hides the exit in Awake, then polls the guard each frame and opens once it is gone.
 */
#include "enemies/BossExit.h"

#include "platform/core/StateWriter.h"

void BossExit::Awake() {
  if (exit) exit->SetActive(false);
}

void BossExit::Update() {
  if (open || guard) return;
  open = true;
  if (exit) exit->SetActive(true);
}

void BossExit::WriteState(sky::StateWriter& out) const { out.Field("open", open); }
