#include "scenes/AgentFacts.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <array>
#include <cstdint>
#include <vector>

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
#include "platform/core/SceneArrivals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"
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

void WriteStage(int floors, sky::StateWriter& out) {
  stageMaker* stage = stageMaker::Instance.get();
  if (!stage) return;
  out.BeginObject("stage");
  out.Field("floorCount", stage->floorCount);
  out.Field("floorMax", stage->floorMax);
  out.Field("totalFloorCount", stage->totalFloorCount);
  out.Field("top", stage->nextSpawnPoint.y);
  out.Field("floors", floors);
  out.EndObject();
}
}  // namespace

namespace {

// The tells' classes, as bits: one look-up of a component's class says which of them it is.
enum TellBits : unsigned {
  kDragonTell = 1,
  kCannonTell = 2,
  kValkyrieTell = 4,
  kFloorCannon = 8,
  kSpikeTrap = 16,
  kMenu = 32,
  kFloor = 64,
};

template <class T>
unsigned BitIf(const sky::Component& c, unsigned bit) {
  return dynamic_cast<const T*>(&c) ? bit : 0;
}

// Which tells a component's class is, answered once for each class and kept in a small table
// by class: a few loads a component, where asking the component is a search up its class's
// bases (most components are of none of them).
class TellClasses {
 public:
  unsigned Of(const sky::Component& c) {
    const std::type_info* type = &typeid(c);
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(type);
    Slot& slot = slots_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.type != type) {
      slot.type = type;
      slot.bits = BitIf<DragonWarning>(c, kDragonTell) | BitIf<CannonWarning>(c, kCannonTell) |
                  BitIf<ValkyrieWarning>(c, kValkyrieTell) | BitIf<enemyCannon>(c, kFloorCannon) |
                  BitIf<SpikePlatform>(c, kSpikeTrap) | BitIf<MenuManager>(c, kMenu);
    }
    return slot.bits;
  }

 private:
  static constexpr int kSlotBits = 10;  // room for every class of the game, few sharing a slot
  struct Slot {
    const std::type_info* type = nullptr;
    unsigned bits = 0;
  };
  std::array<Slot, size_t(1) << kSlotBits> slots_{};
};

// The objects carrying a tell or the menu, and the floors, followed from their arrival in the scene (their
// components are those their build gave them), in scene order.
class Watched {
 public:
  struct Entry {
    sky::Ref<const sky::GameObject> object;
    unsigned bits;
  };
  const std::vector<Entry>& In(const sky::Scene& scene) {
    const bool another = arrivals_.ForEachNew(scene, [&](const sky::GameObject& object) {
      unsigned bits = object.CompareTag(sky::Tags::Floor) ? unsigned(kFloor) : 0u;
      for (const auto& c : object.components()) bits |= classes_.Of(*c);
      if (bits) entries_.push_back({object, bits});
    });
    std::erase_if(entries_, [&](const Entry& e) { return !e.object || (another && &e.object->scene() != &scene); });
    return entries_;
  }

 private:
  sky::SceneArrivals arrivals_;
  TellClasses classes_;
  std::vector<Entry> entries_;
};

// What the facts count and show of the scene: the objects placed at a position that is not a
// number (each one's own, so a bad parent counts once, not with all of its children), the
// floor objects, the menu (as FindObjectOfType finds it), and the enabled tells of each class on
// the live objects, in scene order (as FindObjectsOfType lists them).
struct SceneWalk {
  int nonFinite = 0;
  int floors = 0;
  const MenuManager* menu = nullptr;
  std::vector<const DragonWarning*> dragons;
  std::vector<const CannonWarning*> cannons;
  std::vector<const ValkyrieWarning*> valkyries;
  std::vector<const enemyCannon*> floorCannons;
  std::vector<const SpikePlatform*> spikes;

  explicit SceneWalk(const sky::Scene& scene) {
    // Kept from line to line: every scene's objects arrive after the last one seen.
    static Watched watched;
    if (sky::Transform::NonFiniteCount() > 0)  // else there is none in any scene
      for (const auto& object : scene.objects())
        if (!Finite(object->transform().localPosition())) ++nonFinite;
    for (const Watched::Entry& entry : watched.In(scene)) {
      const sky::GameObject& object = *entry.object.get();
      if ((entry.bits & kFloor) && !object.pendingRemoval()) ++floors;
      if (object.pendingRemoval() || !object.activeInHierarchy()) continue;
      if ((entry.bits & kMenu) && !menu)
        for (const MenuManager* m : object.GetComponents<MenuManager>())
          if (m->enabled() && !menu) menu = m;
      Take(object, entry.bits, kDragonTell, dragons);
      Take(object, entry.bits, kCannonTell, cannons);
      Take(object, entry.bits, kValkyrieTell, valkyries);
      Take(object, entry.bits, kFloorCannon, floorCannons);
      Take(object, entry.bits, kSpikeTrap, spikes);
    }
  }

 private:
  template <class T>
  static void Take(const sky::GameObject& object, unsigned bits, unsigned bit, std::vector<const T*>& into) {
    if (!(bits & bit)) return;
    for (const T* t : object.GetComponents<T>())
      if (t->enabled()) into.push_back(t);
  }
};

// Each lit tell of `tells` under `key`, by its object's id: where it shows.
template <class Tell>
void WriteTells(const std::vector<const Tell*>& tells, sky::StateWriter& out, const char* key) {
  bool any = false;
  for (const Tell* tell : tells) {
    if (!tell->glow || !tell->glow->activeInHierarchy()) continue;
    if (!any) out.BeginObject(key);
    any = true;
    out.Field(std::to_string(tell->gameObject().instanceId()), tell->glow->transform().position().xy());
  }
  if (any) out.EndObject();
}

void WriteWarnings(const SceneWalk& tells, sky::StateWriter& out) {
  for (const DragonWarning* tell : tells.dragons)
    if (tell->glow && tell->glow->activeInHierarchy() && tell->boss && tell->boss->shotPoint)
      out.Field("dragonVolley", tell->boss->shotPoint->transform().position().xy());
  for (const CannonWarning* tell : tells.cannons)
    if (tell->glow && tell->glow->activeInHierarchy()) out.Field("muzzleGlow", tell->glow->transform().position().xy());
  WriteTells(tells.valkyries, out, "valkyrieReady");
  WriteTells(tells.floorCannons, out, "cannonGlow");
  WriteTells(tells.spikes, out, "spikeCracks");
}

// The world box the run's interface covers, while it shows: the band along the bottom of the
// screen (frontend::kHudBandPx of the screen's height), across the view.
void WriteHudBand(const MenuManager* menu, sky::StateWriter& out) {
  const sky::Camera* camera = sky::Camera::main();
  if (!menu || !menu->InGameGroup || menu->InGameGroup->alpha <= 0 || !camera) return;
  const sky::Vec3 at = camera->transform().position();
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * sky::Camera::kScreenWidth / sky::Camera::kScreenHeight;
  const float bottom = at.y - halfHeight;
  out.Field("hudMin", sky::Vec2{at.x - halfWidth, bottom});
  out.Field("hudMax", sky::Vec2{at.x + halfWidth, bottom + 2 * halfHeight * frontend::kHudBandPx / sky::Camera::kScreenHeight});
}

}  // namespace

void WriteWarnings(const sky::Scene& scene, sky::StateWriter& out) { WriteWarnings(SceneWalk(scene), out); }

void WriteAgentFacts(sky::StateWriter& out) {
  levelManager* run = levelManager::instance.get();
  if (!run) return;
  out.Field("score", run->score);
  out.Field("coins", sky::Prefs::GetInt(PrefKeys::kCoins, 0));
  pcControl* pc = run->pc ? run->pc->GetComponent<pcControl>() : nullptr;
  const sky::Scene& scene = run->gameObject().scene();
  out.Field("runId", run->gameObject().instanceId());
  out.Field("objects", scene.objectCount());
  const SceneWalk walk(scene);
  int nonFinite = walk.nonFinite;
  if (const sky::Rigidbody2D* body = pc ? pc->thisRigidbody.get() : nullptr)
    if (!Finite(body->position()) || !Finite(body->velocity())) ++nonFinite;
  out.Field("nonFinite", nonFinite);
  WriteStage(walk.floors, out);
  WriteHudBand(walk.menu, out);
  CoinLedger::Write(out);
  out.BeginObject("warnings");
  WriteWarnings(walk, out);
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
