#include "scenes/BossTemplates.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "enemies/AutoDefense.h"
#include "enemies/BossExit.h"
#include "enemies/BossHitPoint.h"
#include "enemies/BossLid.h"
#include "enemies/CannonWarning.h"
#include "enemies/DragonBoss.h"
#include "enemies/DragonBreath.h"
#include "enemies/EnemyNames.h"
#include "enemies/HitBoxRelay.h"
#include "enemies/bossSpikeHazard.h"
#include "enemies/enemy1.h"
#include "platform/animation/Animator.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "presentation/SpriteFlipbook.h"
#include "scenes/BossAnimations.h"
#include "scenes/FloorBuilder.h"
#include "scenes/PropTemplates.h"
#include "scenes/SceneKit.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace bosses {
namespace {
constexpr const char* kSortingLayer = "Enemies";

// --- The dragon, around its head's rest point (kHeadY over the floor) ---
constexpr Vec2 kHeadBox{8.5f, 7.5f};
constexpr Vec3 kMouth{0, -7.2f, 0};
constexpr Vec3 kHandAt{9.5f, -4.f, 0};
constexpr Vec2 kHandBox{4.6f, 4.6f};
constexpr Vec3 kWingsAt{0, 2.5f, 0};
const std::vector<Vec3> kDragonDeathPoints = {{-3, 2, 0}, {3, -2, 0}, {0, 0, 0}, {-4, -3, 0}, {4, 3, 0}, {0, -5, 0}};
constexpr float kCoinFountainY = 4;  // over the floor: the coins rise about 16 units and land around it

// --- The shield boss, around its hull's centre (kCannonY over the floor) ---
constexpr Vec2 kHullBox{18.f, 4.4f}, kHullBoxAt{0, 1.2f};
constexpr float kGemXs[] = {-8.4f, -4.6f, 4.6f, 8.4f};
constexpr float kGemY = -3.4f;
constexpr Vec2 kGemBox{2.8f, 3.2f};
constexpr Vec3 kMuzzle{0, -6.4f, 0};
constexpr Vec3 kMuzzleGlow{0, -4.6f, 0};
constexpr Vec2 kShieldBox{20.5f, 1.8f};
const std::vector<Vec3> kCannonDeathPoints = {{-7, 1, 0}, {6, -1, 0}, {0, 2, 0}, {-3, -3, 0}, {8, 2, 0}, {0, -4, 0}};

// --- The room ---
constexpr Vec2 kLidBox{floors::kWidth, 2.2f};
constexpr float kLedgeHalf = 4.5f;
constexpr Vec2 kBarSize{400, 22};  // canvas units, 0.05 world units each: 20 x 1.1 units

// --- What the bosses spawn ---
constexpr Vec2 kFireballBox{1.5f, 1.5f};  // inside the flame: a graze is forgiven
constexpr float kCoinSolid = 0.9f, kCoinPickup = 2.4f, kCoinGravity = 4;
constexpr float kSpikeRadius = 1.5f;
constexpr float kSpikeGravity = 3;
constexpr Vec2 kPikeBox{3.0f, 5.6f}, kPikeBoxAt{0, 2.9f};
constexpr float kPikeGravity = 6, kPikeSpeed = 9;

SpriteRenderer& Art(GameObject& o, const char* path, int order = 0, Vec2 pivot = {0.5f, 0.5f}) {
  return kit::AddSprite(o, kit::SpriteOf(path, pivot), kSortingLayer, order);
}

void Flipbook(GameObject& o, std::initializer_list<const char*> frames, float fps) {
  SpriteFlipbook& book = o.AddComponent<SpriteFlipbook>();
  for (const char* f : frames) book.frames.push_back(kit::SpriteOf(f));
  book.framesPerSecond = fps;
}

// A weak point: a solid collider tagged "bossHitPoint".
BoxCollider2D& WeakPoint(GameObject& o, Vec2 size) {
  o.SetTag(Tags::BossHitPoint);
  return kit::AddBox(o, size);
}

// The bursts a boss dies in (and the dragon breathes with): hot sparks that fall and fade.
ParticleSystem& Bursts(GameObject& parent, Color from, Color to) {
  ParticleSystem& p = kit::Child(parent, "bursts").AddComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.emissionRate = 0;
  p.startLifetime = {0.3f, 0.7f};
  p.startSpeed = {6, 16};
  p.startSize = {1.2f, 2.4f};
  p.endSizeScale = 0.2f;
  p.gravityModifier = 1;
  p.startColor = from;
  p.endColor = to;
  p.coneAngle = 180;
  p.SetSortingLayer("Effects");
  return p;
}

std::vector<Ref<GameObject>> Points(GameObject& parent, const char* name, const std::vector<Vec3>& at) {
  std::vector<Ref<GameObject>> points;
  for (Vec3 p : at) points.push_back(kit::Child(parent, name, p));
  return points;
}

// The lid over the room, part of a boss's body: it goes when the boss does. It stops the
// player from below and the floors' shots from above.
void Lid(GameObject& body, float y) {
  GameObject& lid = kit::Child(body, "lid", {0, y, 0});
  kit::AddBox(lid, kLidBox);
  // Shots from the floors above stop on it.
  GameObject& guard = kit::Child(lid, "shotGuard");
  kit::AddBox(guard, {kLidBox.x, kLidBox.y + 1}, {}, true);
  guard.AddComponent<BossLid>();
  kit::TiledRow(lid, "beam", "Bosses/lid.png", floors::kWidth, kLidBox.y / 2, "Props", 2);
}

GameObject& Ledges(GameObject& parent, const char* name, float y) {
  GameObject& ledges = kit::Child(parent, name, {0, y, 0});
  for (float x : {-kLedgeX, kLedgeX}) {
    GameObject& holder = kit::Child(ledges, "ledge", {x, 0, 0});
    props::Surface(holder, props::SurfaceKind::Ground, -kLedgeHalf, kLedgeHalf);
  }
  return ledges;
}

// The dragon's health bar: a dark back with the fill in it, in the world over the lid.
Image& HealthBar(GameObject& parent, Vec3 at) {
  GameObject& bar = kit::Child(parent, "healthBar", at);
  Canvas& canvas = bar.AddComponent<Canvas>(RenderMode::WorldSpace);
  canvas.size = kBarSize;
  canvas.worldUnitsPerPixel = 0.05f;
  canvas.SetSortingLayer("Effects");
  GameObject& back = kit::Child(bar, "back");
  kit::Place(back, {0.5f, 0.5f}, {0, 0}, kBarSize);
  back.AddComponent<Image>().color = Color::Hex(0x1b1530);
  GameObject& fill = kit::Child(back, "fill");
  kit::Place(fill, {0.5f, 0.5f}, {0, 0}, {kBarSize.x - 8, kBarSize.y - 8});
  Image& image = fill.AddComponent<Image>();
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Horizontal;
  image.color = Color::Hex(0xe2301c);
  return image;
}

// Moves the floor's spawn-point marker up to the top of the room.
void RaiseSpawnPoint(GameObject& root) {
  if (Transform* marker = root.transform().Find("spawnPoint")) marker->SetLocalPosition({0, kRoomHeight, 0});
}

// The room's own floor: passable from below, like every floor of the climb.
void RoomFloor(GameObject& root) {
  props::Surface(root, props::SurfaceKind::Ground, -floors::kWidth / 2, floors::kWidth / 2);
}

void BuildDragon(GameObject& root) {
  RoomFloor(root);
  GameObject& dragonObj = kit::Child(root, "dragonBoss", {0, kHeadY, 0});
  DragonBoss& dragon = dragonObj.AddComponent<DragonBoss>();
  GameObject& body = kit::Child(dragonObj, "boss");
  dragon.boss = body;
  Lid(body, kLidY - kHeadY);
  GameObject& head = kit::Child(body, "HeadAnchor");
  Art(kit::Child(head, "wings", kWingsAt), "Bosses/dragon_wings.png", 0);
  WeakPoint(head, kHeadBox);
  head.AddComponent<HitBoxRelay>().Boss = dragon;
  GameObject& pivot = kit::Child(head, "aimPivot");
  Art(kit::Child(pivot, "head"), "Bosses/dragon_head.png", 4);
  Art(kit::Child(pivot, "headOpen"), "Bosses/dragon_head_open.png", 4).SetEnabled(false);
  dragon.HeadAnchor = head;
  dragon.aimPivot = pivot;
  dragon.shotPoint = kit::Child(pivot, "shotPoint", kMouth);
  dragon.deathPoints = Points(head, "deathPoint", kDragonDeathPoints);

  GameObject& hands = kit::Child(body, "HandsAnchor");
  for (auto [name, art, side] : {std::tuple{"handL", "Bosses/dragon_hand_l.png", -1.f},
                                 std::tuple{"handR", "Bosses/dragon_hand_r.png", 1.f}}) {
    GameObject& hand = kit::Child(hands, name, {kHandAt.x * side, kHandAt.y, 0});
    WeakPoint(hand, kHandBox);
    hand.AddComponent<HitBoxRelay>().Boss = dragon;
    Art(hand, art, 5);
  }
  dragon.HandsAnchor = hands;
  dragon.hanimator = hands.AddComponent<Animator>(bossAnimations::DragonHands());
  dragon.anim = dragonObj.AddComponent<Animator>(bossAnimations::DragonHead());

  dragon.deathParticle = Bursts(dragonObj, Color::Hex(0xffd84a), Color::Hex(0xe2301c, 0));
  dragon._hPbar = HealthBar(dragonObj, {0, kLidY - kHeadY, 0});
  dragon.bulletPref = Fireball();
  dragon.BounceCoin = ShowerCoin();
  dragon.coinFountainPos = kit::Child(dragonObj, "coinFountain", {0, kCoinFountainY - kHeadY, 0});
  dragon.exitPlatforms = Ledges(dragonObj, "exitPlatforms", kLedgeY - kHeadY);
}

void BuildShield(GameObject& root) {
  RoomFloor(root);
  GameObject& bossObj = kit::Child(root, "shieldBoss", {0, kCannonY, 0});
  AutoDefense& boss = bossObj.AddComponent<AutoDefense>();
  GameObject& body = kit::Child(bossObj, "boss");
  boss.boss = body;
  Lid(body, kLidY - kCannonY);

  GameObject& cannon = kit::Child(body, "cannon");
  kit::AddBox(cannon, kHullBox, kHullBoxAt);
  Art(cannon, "Bosses/cannon.png", 3);
  boss.cannon = cannon;
  boss.cannonPoint = kit::Child(cannon, "cannonPoint", kMuzzle);
  // The tell: fire in the muzzle just before each drop.
  CannonWarning& warning = cannon.AddComponent<CannonWarning>();
  warning.boss = boss;
  warning.glow = kit::Child(cannon, "muzzleGlow", kMuzzleGlow);
  Art(*warning.glow, "Bosses/muzzle_glow.png", 5);
  // The shield hangs behind the hull when raised and drops under it, over the crystals.
  GameObject& shield = kit::Child(cannon, "shield");
  Art(shield, "Bosses/shield.png", 1);
  boss.collider2D = kit::AddBox(shield, kShieldBox);
  boss.shield = shield;
  for (float x : kGemXs) {
    GameObject& gem = kit::Child(cannon, "weakPoint", {x, kGemY, 0});
    WeakPoint(gem, kGemBox);
    Art(gem, "Bosses/gem.png", 4);
    boss.hitPoints.push_back(gem.AddComponent<BossHitPoint>());
  }
  boss.deathPoints = Points(cannon, "deathPoint", kCannonDeathPoints);
  boss.deathParticle = Bursts(bossObj, Color::Hex(0xb27ee2), Color::Hex(0x3f2272, 0));
  boss.spike = BossSpike();
  boss.pikeMan = PikeMan();
  BossExit& exit = root.AddComponent<BossExit>();
  exit.guard = body;
  exit.exit = Ledges(root, "exitPlatforms", kLedgeY);
}

// A boss room: the floor base of every floor, with the next floor's marker moved to its top.
Template Room(const char* name, void (*build)(GameObject&)) {
  const Template floor = floors::FloorBuilder::Make(name, build);
  return Template(name, [floor](GameObject& root) {
    floor.BuildInto(root);
    RaiseSpawnPoint(root);
  });
}

// An enemy's root: its tag, the layer the respawn clears, a body of its own.
Rigidbody2D& Root(GameObject& root, Tag tag, RigidbodyType2D type) {
  root.SetTag(tag);
  root.SetLayer(EnemyNames::kEnemyLayer);
  Rigidbody2D& body = root.AddComponent<Rigidbody2D>();
  body.SetBodyType(type);
  body.SetGravityScale(0);
  return body;
}
}  // namespace

bool HoldsDragon(int floorNumber) { return (floorNumber / 10) % 2 == 1; }

const Template& DragonFloor() {
  static const Template t = Room("platformBossDragon", BuildDragon);
  return t;
}

const Template& ShieldFloor() {
  static const Template t = Room("platformBossShield", BuildShield);
  return t;
}

const Template& BossFloor() {
  static const Template t("platformBoss", [](GameObject& root) {
    const bool dragon = !stageMaker::Instance || HoldsDragon(stageMaker::Instance->totalFloorCount);
    (dragon ? DragonFloor() : ShieldFloor()).BuildInto(root);
  });
  return t;
}

const Template& Fireball() {
  static const Template t("fireball", [](GameObject& root) {
    Root(root, Tags::Hazard, RigidbodyType2D::Kinematic);
    kit::AddBox(root, kFireballBox);
    GameObject& art = kit::Child(root, "art");
    DragonBreath& breath = root.AddComponent<DragonBreath>();
    breath.art = Art(art, "Bosses/fireball_0.png", 6);
    Flipbook(art, {"Bosses/fireball_0.png", "Bosses/fireball_1.png"}, 12);
  });
  return t;
}

const Template& ShowerCoin() {
  static const Template t("showerCoin", [](GameObject& root) {
    root.SetLayer(EnemyNames::kEnemyLayer);
    Rigidbody2D& body = root.AddComponent<Rigidbody2D>();
    body.SetGravityScale(kCoinGravity);
    // A small solid box lands the coin on the floors; the pick-up around it is larger, so the
    // player takes the coin before its body can nudge the player.
    kit::AddBox(root, {kCoinSolid, kCoinSolid});
    GameObject& pickup = kit::Trigger(root, "pickup", Tags::BounceCoin, {kCoinPickup, kCoinPickup});
    pickup.SetLayer(EnemyNames::kEnemyLayer);
    kit::AddSprite(pickup, kit::SpriteOf("Items/coin_0.png"), "Props", 6);
    Flipbook(pickup, {"Items/coin_0.png", "Items/coin_1.png", "Items/coin_2.png", "Items/coin_3.png"}, 14);
  });
  return t;
}

const Template& BossSpike() {
  static const Template t("bossSpike", [](GameObject& root) {
    Root(root, Tags::Hazard, RigidbodyType2D::Dynamic).SetGravityScale(kSpikeGravity);
    // Round, so it rests on its rim at whatever turn it landed.
    std::vector<Vec2> rim;
    for (int i = 0; i < 8; ++i)
      rim.push_back(Vec2{DetMath::Cos(i * Mathf::PI / 4), DetMath::Sin(i * Mathf::PI / 4)} * kSpikeRadius);
    root.AddComponent<PolygonCollider2D>(rim);
    GameObject& art = kit::Child(root, "art");
    Art(art, "Enemies/spike_ball.png", 5);
    root.AddComponent<bossSpikeHazard>().artHolder = art;
  });
  return t;
}

const Template& PikeMan() {
  static const Template t("pikeMan", [](GameObject& root) {
    Root(root, Tags::Enemy, RigidbodyType2D::Dynamic).SetGravityScale(kPikeGravity);
    kit::AddBox(root, kPikeBox, kPikeBoxAt);
    Art(root, "Bosses/pikeman_0.png", 4, {0.5f, 0});
    SpriteFlipbook& walk = root.AddComponent<SpriteFlipbook>();
    for (const char* f : {"Bosses/pikeman_0.png", "Bosses/pikeman_1.png"}) walk.frames.push_back(kit::SpriteOf(f, {0.5f, 0}));
    walk.framesPerSecond = 6;
    root.AddComponent<enemy1>().travelDirection = kPikeSpeed;
  });
  return t;
}

}  // namespace bosses
