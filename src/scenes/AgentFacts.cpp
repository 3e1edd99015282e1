#include "scenes/AgentFacts.h"

#include "platform/core/StateWriter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"

void WriteAgentFacts(sky::StateWriter& out) {
  levelManager* run = levelManager::instance.get();
  if (!run) return;
  out.Field("score", run->score);
  out.Field("coins", sky::Prefs::GetInt(PrefKeys::kCoins, 0));
  pcControl* pc = run->pcScript.get();
  if (!pc) return;
  out.BeginObject("player");
  if (sky::Rigidbody2D* body = pc->thisRigidbody.get()) {
    const sky::Vec2 at = body->position(), v = body->velocity();
    out.Field("x", at.x);
    out.Field("y", at.y);
    out.Field("vx", v.x);
    out.Field("vy", v.y);
  }
  if (sky::BoxCollider2D* collider = pc->thisCollider.get()) {
    const sky::Rect r = collider->bounds();
    out.Field("boxMin", sky::Vec2{r.x, r.y});
    out.Field("boxMax", sky::Vec2{r.x + r.w, r.y + r.h});
  }
  out.Field("grounded", pc->canJump);
  out.Field("dead", pc->dead);
  out.Field("facingRight", pc->isFacingRight);
  out.Field("boosting", pc->RocketBoosting);
  out.Field("stomping", pc->ButtStomping);
  out.Field("inWater", pc->weightless);
  out.Field("inCannon", pc->donkeyCannoning);
  out.Field("invulnerable", pc->invunerable);
  out.Field("started", pc->gameStarted);
  out.Field("paused", pc->paused);
  out.EndObject();
}
