/*
 * Builds the prefabs of the walking, flying, swimming and shooting enemies and of their shots.
 * Each public function keeps its template in a function-local static, so it is made on the first
 * call and the same object is returned afterwards. A builder starts from the shared root set-up,
 * then adds colliders, sprites and scripts, and hands the scripts references to the children they
 * drive. The shooters take their shot's template by calling its function, which makes the shot's
 * template first if need be. Lookup by name goes through the list of enemies and then the two
 * shots.
 */
#include "scenes/EnemyTemplates.h"

#include <initializer_list>
#include <string>

#include "enemies/EnemyNames.h"
#include "enemies/bullet.h"
#include "enemies/enemy1.h"
#include "enemies/enemyCannon.h"
#include "enemies/enemyPart.h"
#include "enemies/enemySpear.h"
#include "enemies/flyingEnemy.h"
#include "enemies/npcImp.h"
#include "enemies/ValkyrieWarning.h"
#include "enemies/npcValkyrie.h"
#include "enemies/valkyrieBullet.h"
#include "platform/animation/Animator.h"
#include "platform/core/Layers.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/SpriteFlipbook.h"
#include "scenes/EnemyAnimations.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryMarkers.h"

using namespace sky;

namespace enemies {
namespace {
constexpr const char* kSortingLayer = "Enemies";

// Sizes in world units (art px / 3.6); offsets lift a box from the feet to the body.
constexpr Vec2 kWalkerBox{3.2f, 3.4f}, kWalkerBoxAt{0, 1.8f};
// The box is off centre so that it covers the spear in front: it runs from x = 1.3 - 3.2 = -1.9 to
// 1.3 + 3.2 = 4.5.
constexpr Vec2 kSpearBox{6.4f, 3.9f}, kSpearBoxAt{1.3f, 2.2f};  // the body and the levelled spear
constexpr Vec2 kImpBox{2.8f, 2.8f};
constexpr Vec2 kSpikeBox{3.2f, 3.2f};
constexpr Vec2 kValkyrieBox{3.0f, 5.0f};
constexpr Vec2 kCannonBox{4.8f, 3.6f}, kCannonBoxAt{0.3f, 1.9f};
// The nozzle's x is the front edge of the cannon's box: 0.3 + 4.8 / 2 = 2.7. Move it when the box
// or the art changes.
constexpr Vec3 kCannonNozzle{2.7f, 2.64f, 0};
constexpr Vec2 kBoltBox{2.6f, 1.0f}, kBallBox{1.6f, 1.6f};
constexpr float kWalkFps = 8, kWingFps = 8, kFlickerFps = 12;

// A flyer's segments: sprite, local x, collider size (x, y).
struct Segment {
  const char* name;
  const char* art;
  float x;
  Vec2 box;
};
// Spacing follows the box widths: the nose covers x 2.1 to 4.7 and body1 -0.2 to 2.0, which leaves
// a gap of 0.1. The shark's wider boxes overlap slightly instead.
constexpr Segment kFlyerSegments[] = {{"nose", "Enemies/fly_head.png", 3.4f, {2.6f, 2.2f}},
                                      {"body1", "Enemies/fly_body.png", 0.9f, {2.2f, 2.0f}},
                                      {"body2", "Enemies/fly_body.png", -1.5f, {2.2f, 2.0f}},
                                      {"tail", "Enemies/fly_tail.png", -3.9f, {2.0f, 1.6f}}};
constexpr Segment kSharkSegments[] = {{"nose", "Enemies/shark_head.png", 3.8f, {3.6f, 2.8f}},
                                      {"body1", "Enemies/shark_body.png", 0.6f, {3.0f, 2.6f}},
                                      {"body2", "Enemies/shark_body.png", -2.2f, {3.0f, 2.6f}},
                                      {"tail", "Enemies/shark_tail.png", -4.8f, {2.4f, 3.0f}}};

constexpr int EnemyLayer() { return EnemyNames::kEnemyLayer; }

// The root of every enemy and shot: its tag and layer, one kinematic body that owns it all.
void Root(GameObject& root, Tag tag) {
  root.SetTag(tag);
  root.SetLayer(EnemyLayer());
  Rigidbody2D& body = root.AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  body.SetGravityScale(0);
}

// The pivot is a fraction of the sprite: {0.5, 0} puts the object's origin at the feet, the
// default at the middle.
SpriteRenderer& Art(GameObject& o, const char* path, Vec2 pivot = {0.5f, 0.5f}, int order = 0) {
  return kit::AddSprite(o, kit::SpriteOf(path, pivot), kSortingLayer, order);
}

// Pass the same pivot as the object's first sprite got, or the picture jumps when the frames start
// to change.
void Flipbook(GameObject& o, std::initializer_list<const char*> frames, float fps, Vec2 pivot = {0.5f, 0.5f}) {
  SpriteFlipbook& book = o.AddComponent<SpriteFlipbook>();
  for (const char* f : frames) book.frames.push_back(kit::SpriteOf(f, pivot));
  book.framesPerSecond = fps;
}

// The renderers of a segmented enemy nose to tail, then its wing or fin: the theme's order.
void MarkSegments(GameObject& root, const flyingEnemy& fly, SkinnerTypes slot) {
  std::vector<SpriteRenderer*> parts;
  // An empty slot goes in as null instead of being skipped, so the later parts keep their places.
  // The wing or fin must already be in wing1 when this runs.
  for (const Ref<GameObject>* part : {&fly.nose, &fly.body1, &fly.body2, &fly.tail, &fly.wing1})
    parts.push_back(*part ? (*part)->GetComponent<SpriteRenderer>() : nullptr);
  scenery::MarkParts(root, slot, parts);
}

// A flyer or a shark: four segments in a row, each its own collider, all under the root's body.
flyingEnemy& Segmented(GameObject& root, const Segment (&segments)[4]) {
  Root(root, EnemyNames::kEnemyTag);
  flyingEnemy& fly = root.AddComponent<flyingEnemy>();
  // Same order as the rows of the segment tables: row i fills slot i, so reordering a table would
  // put a body part in the wrong slot.
  Ref<GameObject>* slots[] = {&fly.nose, &fly.body1, &fly.body2, &fly.tail};
  // Counts down from nose to tail (4, 3, 2, 1), so each segment is drawn over the one behind it.
  int order = 4;
  for (int i = 0; i < 4; ++i) {
    const Segment& s = segments[i];
    GameObject& part = kit::Child(root, s.name, {s.x, 0, 0});
    part.SetTag(EnemyNames::kEnemyTag);
    part.SetLayer(EnemyLayer());
    Art(part, s.art, {0.5f, 0.5f}, order--);
    kit::AddBox(part, s.box);
    // The collider sits on the part, not on the root; this link leads from a touched segment back
    // to the whole enemy.
    part.AddComponent<enemyPart>().owner = root;
    *slots[i] = part;
  }
  return fly;
}
}  // namespace

const Template& Walker() {
  static const Template t("walker", [](GameObject& root) {
    Root(root, EnemyNames::kEnemyTag);
    root.AddComponent<enemy1>();
    kit::AddBox(root, kWalkerBox, kWalkerBoxAt);
    Art(root, "Enemies/walker_0.png", {0.5f, 0});
    Flipbook(root, {"Enemies/walker_0.png", "Enemies/walker_1.png", "Enemies/walker_2.png", "Enemies/walker_3.png"},
             kWalkFps, {0.5f, 0});
    scenery::Mark(root, SkinnerTypes::enemy);
  });
  return t;
}

const Template& SpearCarrier() {
  static const Template t("spearCarrier", [](GameObject& root) {
    Root(root, EnemyNames::kEnemyTag);
    kit::AddBox(root, kSpearBox, kSpearBoxAt);
    // Paired by index with kSpearPoses, so both lists need the same length and order; a longer
    // name list would read past the end of this one.
    const char* art[] = {"Enemies/spear_walk_0.png", "Enemies/spear_walk_1.png", "Enemies/spear_run_0.png",
                         "Enemies/spear_run_1.png"};
    std::vector<SpriteRenderer*> poses;
    for (size_t i = 0; i < enemyAnimations::kSpearPoses.size(); ++i) {
      GameObject& pose = kit::Child(root, enemyAnimations::kSpearPoses[i]);
      poses.push_back(&kit::AddSprite(pose, kit::SpriteAt(art[i], {8.5f, 18}), kSortingLayer));
      // Only the first patrol pose shows at the start; with all four enabled they would be drawn
      // on top of each other.
      poses.back()->SetEnabled(i == 0);
    }
    scenery::MarkParts(root, SkinnerTypes::enemySpear, poses);
    Animator& anim = root.AddComponent<Animator>(enemyAnimations::Spear());
    root.AddComponent<enemySpear>().anim = anim;
  });
  return t;
}

const Template& Imp() {
  static const Template t("imp", [](GameObject& root) {
    Root(root, EnemyNames::kEnemyTag);
    root.AddComponent<npcImp>();
    // No offset here, unlike the walker: the imp's origin is the middle of its body, which matches
    // the centred sprite.
    kit::AddBox(root, kImpBox);
    Art(root, "Enemies/imp_0.png");
    Flipbook(root, {"Enemies/imp_0.png", "Enemies/imp_1.png"}, kWingFps);
    scenery::Mark(root, SkinnerTypes::enemyBat);
  });
  return t;
}

const Template& RollingSpike() {
  static const Template t("rollingSpike", [](GameObject& root) {
    Root(root, EnemyNames::kHazardTag);
    root.AddComponent<spikeHazard>();
    kit::AddBox(root, kSpikeBox);
    Art(root, "Enemies/spike_ball.png");
  });
  return t;
}

const Template& FlyingEnemy() {
  static const Template t("flyingEnemy", [](GameObject& root) {
    flyingEnemy& fly = Segmented(root, kFlyerSegments);
    // A child of body1, so it moves with that segment; its offset adds to the segment's, 0.9 + 0.4
    // = 1.3 from the root. It has no collider of its own.
    GameObject& wing = kit::Child(*fly.body1, "wing", {0.4f, 0.7f, 0});
    kit::AddSprite(wing, kit::SpriteAt("Enemies/fly_wing.png", {12.5f, 3}), kSortingLayer, 6);
    fly.wing1 = wing;
    MarkSegments(root, fly, SkinnerTypes::EnemyFlyWorm);
  });
  return t;
}

const Template& Shark() {
  static const Template t("shark", [](GameObject& root) {
    flyingEnemy& fly = Segmented(root, kSharkSegments);
    fly.isShark = true;
    GameObject& fin = kit::Child(*fly.body1, "fin", {0, 1.2f, 0});
    // Order -1 draws the fin behind all four segments. Its base, at 1.2, lies just inside body1's
    // top edge at 1.3, so the body covers the join.
    Art(fin, "Enemies/shark_fin.png", {0.5f, 0}, -1);
    fly.wing1 = fin;
    MarkSegments(root, fly, SkinnerTypes::EnemyShark);
  });
  return t;
}

const Template& ValkyrieShot() {
  static const Template t("valkyrieShot", [](GameObject& root) {
    Root(root, EnemyNames::kHazardTag);
    kit::AddBox(root, kBoltBox);
    GameObject& art = kit::Child(root, "art");
    Art(art, "Enemies/valkyrie_bolt.png");
    root.AddComponent<valkyrieBullet>().art = art;
  });
  return t;
}

const Template& Valkyrie() {
  static const Template t("valkyrie", [](GameObject& root) {
    Root(root, EnemyNames::kEnemyTag);
    kit::AddBox(root, kValkyrieBox);
    // The hover moves this child, found by its name, while the root and its box stay put. The
    // crossbow and muzzle hang below it and bob along.
    GameObject& art = kit::Child(root, "art");
    Art(art, "Enemies/valkyrie_0.png");
    Flipbook(art, {"Enemies/valkyrie_0.png", "Enemies/valkyrie_1.png"}, kWingFps);
    scenery::Mark(art, SkinnerTypes::EnemyValkyrie);
    // The crossbow hangs from the hands and aims along its own down side.
    GameObject& pivot = kit::Child(art, "aimPivot", {0, -0.6f, 0});
    kit::AddSprite(pivot, kit::SpriteAt("Enemies/valkyrie_crossbow.png", {4.5f, 0}), kSortingLayer, 2);
    // Turning the pivot swings the muzzle round it: at rest it is 2.8 below, and after a quarter
    // turn counter-clockwise 2.8 to the right.
    GameObject& muzzle = kit::Child(pivot, "shotPoint", {0, -2.8f, 0});
    npcValkyrie& v = root.AddComponent<npcValkyrie>();
    v.anim = root.AddComponent<Animator>(enemyAnimations::Valkyrie());
    v.aimPivot = pivot;
    v.shotPoint = muzzle;
    v.bulletPref = ValkyrieShot();
    // The tell: a spark on the crossbow while it is ready to shoot.
    ValkyrieWarning& tell = root.AddComponent<ValkyrieWarning>();
    tell.valkyrie = v;
    // One unit back from the muzzle towards the pivot, so the spark sits on the crossbow and turns
    // with it.
    tell.glow = kit::Child(muzzle, "readyGlow", {0, 1, 0});
    tell.glow->transform().SetLocalScale({0.6f, 0.6f, 1});
    kit::AddSprite(*tell.glow, kit::SpriteOf("Bosses/muzzle_glow.png"), kSortingLayer, 3);
    tell.glow->SetActive(false);
  });
  return t;
}

const Template& CannonShot() {
  static const Template t("cannonShot", [](GameObject& root) {
    Root(root, EnemyNames::kHazardTag);
    root.AddComponent<bullet>();
    kit::AddBox(root, kBallBox);
    Art(root, "Enemies/cannon_ball_0.png");
    Flipbook(root, {"Enemies/cannon_ball_0.png", "Enemies/cannon_ball_1.png"}, kFlickerFps);
  });
  return t;
}

const Template& FloorCannon() {
  static const Template t("floorCannon", [](GameObject& root) {
    Root(root, EnemyNames::kEnemyTag);
    kit::AddBox(root, kCannonBox, kCannonBoxAt);
    GameObject& art = kit::Child(root, "art");
    kit::AddSprite(art, kit::SpriteAt("Enemies/cannon.png", {10, 15}), kSortingLayer);
    root.AddComponent<Animator>(enemyAnimations::Cannon());
    // Hung from the root, not from the art, so the recoil does not shift the point the shot and
    // flash come from.
    GameObject& nozzle = kit::Child(root, "nozzle", kCannonNozzle);
    ParticleSystem& flash = nozzle.AddComponent<ParticleSystem>();
    // With no start on awake, no loop and a zero rate, the system gives off nothing by itself; the
    // flash has to be triggered through the cannon's particles reference.
    flash.playOnAwake = false;
    flash.looping = false;
    flash.emissionRate = 0;
    flash.startLifetime = {0.15f, 0.3f};
    // Together with the lifetime this sets the reach: from 6 x 0.15 = 0.9 to 12 x 0.3 = 3.6 units.
    flash.startSpeed = {6, 12};
    flash.startSize = {0.6f, 1.1f};
    flash.endSizeScale = 0.2f;
    flash.startColor = Color::Hex(0xffd84a);
    flash.endColor = Color::Hex(0xe2301c, 0);
    flash.direction = {1, 0};
    flash.coneAngle = 30;
    flash.SetSortingLayer("Effects");
    enemyCannon& cannon = root.AddComponent<enemyCannon>();
    cannon.nozzle = nozzle;
    cannon.bullet = CannonShot();
    cannon.particles = flash;
    cannon.glow = kit::Child(nozzle, "readyGlow");
    cannon.glow->transform().SetLocalScale({0.8f, 0.8f, 1});
    kit::AddSprite(*cannon.glow, kit::SpriteOf("Bosses/muzzle_glow.png"), kSortingLayer, 3);
    cannon.glow->SetActive(false);
  });
  return t;
}

// The shots are left out, so code that walks this list meets enemies only. The vector holds
// copies: compare entries by name, not by address with what Walker() and the others return.
const std::vector<Template>& Templates() {
  static const std::vector<Template> all = {Walker(), SpearCarrier(), Imp(),     RollingSpike(),
                                            FlyingEnemy(), Shark(),   Valkyrie(), FloorCannon()};
  return all;
}

// The match is exact, including case: "flyingEnemy" is found, "FlyingEnemy" is not. An unknown
// name gives a default-constructed template, with no error or log line here, so callers must check
// for it.
const Template& ByName(std::string_view name) {
  static const Template kNone;
  for (const Template& t : Templates())
    if (t.name() == name) return t;
  for (const Template* t : {&ValkyrieShot(), &CannonShot()})
    if (t->name() == name) return *t;
  return kNone;
}

}  // namespace enemies
