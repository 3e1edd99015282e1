#include "scenes/AgentFacts.h"

#include <cmath>
#include <string>

#include "enemies/CannonWarning.h"
#include "menus/MenuManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/FrontEndKit.h"
#include "enemies/DragonBoss.h"
#include "enemies/DragonWarning.h"
#include "enemies/ValkyrieWarning.h"
#include "enemies/enemyCannon.h"
#include "stage/SpikePlatform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "run/CoinLedger.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "stage/stageMaker.h"

namespace {
bool Finite(sky::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(sky::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Objects placed at a position that is not a number: each one's own, so a bad parent
// counts once, not with all of its children.
int NonFinite(const sky::Scene& scene, const pcControl* pc) {
  int count = 0;
  for (const auto& object : scene.objects())
    if (!Finite(object->transform().localPosition())) ++count;
  if (const sky::Rigidbody2D* body = pc ? pc->thisRigidbody.get() : nullptr)
    if (!Finite(body->position()) || !Finite(body->velocity())) ++count;
  return count;
}

void WriteStage(const sky::Scene& scene, sky::StateWriter& out) {
  stageMaker* stage = stageMaker::Instance.get();
  if (!stage) return;
  out.BeginObject("stage");
  out.Field("floorCount", stage->floorCount);
  out.Field("floorMax", stage->floorMax);
  out.Field("totalFloorCount", stage->totalFloorCount);
  out.Field("top", stage->nextSpawnPoint.y);
  int floors = 0;
  for (const auto& object : scene.objects())
    if (!object->pendingRemoval() && object->CompareTag(sky::Tags::Floor)) ++floors;
  out.Field("floors", floors);
  out.EndObject();
}
}  // namespace

// The world box the run's interface covers, while it shows: the band along the bottom of the
// screen (frontend::kHudBandPx of the screen's height), across the view.
void WriteHudBand(const sky::Scene& scene, sky::StateWriter& out) {
  const MenuManager* menu = scene.FindObjectOfType<MenuManager>();
  const sky::Camera* camera = sky::Camera::main();
  if (!menu || !menu->InGameGroup || menu->InGameGroup->alpha <= 0 || !camera) return;
  const sky::Vec3 at = camera->transform().position();
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * sky::Camera::kScreenWidth / sky::Camera::kScreenHeight;
  const float bottom = at.y - halfHeight;
  out.Field("hudMin", sky::Vec2{at.x - halfWidth, bottom});
  out.Field("hudMax", sky::Vec2{at.x + halfWidth, bottom + 2 * halfHeight * frontend::kHudBandPx / sky::Camera::kScreenHeight});
}

// Each lit tell of `Tell` under `key`, by its object's id: where it shows.
template <class Tell>
void WriteTells(const sky::Scene& scene, sky::StateWriter& out, const char* key) {
  bool any = false;
  for (const Tell* tell : scene.template FindObjectsOfType<Tell>()) {
    if (!tell->glow || !tell->glow->activeInHierarchy()) continue;
    if (!any) out.BeginObject(key);
    any = true;
    out.Field(std::to_string(tell->gameObject().instanceId()), tell->glow->transform().position().xy());
  }
  if (any) out.EndObject();
}

void WriteWarnings(const sky::Scene& scene, sky::StateWriter& out) {
  for (const DragonWarning* tell : scene.FindObjectsOfType<DragonWarning>())
    if (tell->glow && tell->glow->activeInHierarchy() && tell->boss && tell->boss->shotPoint)
      out.Field("dragonVolley", tell->boss->shotPoint->transform().position().xy());
  for (const CannonWarning* tell : scene.FindObjectsOfType<CannonWarning>())
    if (tell->glow && tell->glow->activeInHierarchy()) out.Field("muzzleGlow", tell->glow->transform().position().xy());
  WriteTells<ValkyrieWarning>(scene, out, "valkyrieReady");
  WriteTells<enemyCannon>(scene, out, "cannonGlow");
  WriteTells<SpikePlatform>(scene, out, "spikeCracks");
}

void WriteAgentFacts(sky::StateWriter& out) {
  levelManager* run = levelManager::instance.get();
  if (!run) return;
  out.Field("score", run->score);
  out.Field("coins", sky::Prefs::GetInt(PrefKeys::kCoins, 0));
  pcControl* pc = run->pc ? run->pc->GetComponent<pcControl>() : nullptr;
  const sky::Scene& scene = run->gameObject().scene();
  out.Field("runId", run->gameObject().instanceId());
  out.Field("objects", scene.objectCount());
  out.Field("nonFinite", NonFinite(scene, pc));
  WriteStage(scene, out);
  WriteHudBand(scene, out);
  CoinLedger::Write(out);
  out.BeginObject("warnings");
  WriteWarnings(scene, out);
  out.EndObject();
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
  out.Field("killer", pc->killerId);
  out.EndObject();
}
