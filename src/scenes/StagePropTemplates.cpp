#include "scenes/StagePropTemplates.h"

#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/SpriteFlipbook.h"
#include "presentation/rotate.h"
#include "scenes/PropTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryMarkers.h"
#include "stage/RepeatableBrick.h"
#include "stage/SpikePlatform.h"
#include "stage/breakablePlatform.h"
#include "stage/donkeyCannon.h"
#include "stage/platformDecorator.h"

using namespace sky;

namespace stageprops {
namespace {
// Tags and layers these props carry.
constexpr Tag kHazardTag = Tags::Hazard;
constexpr Tag kRepeatBrickTag = Tags::RepeatBrick;
constexpr Tag kBounceCoinTag = Tags::BounceCoin;
constexpr Tag kGroundTag = Tags::Ground;
constexpr Tag kOneWayTag = Tags::OneWayTrigger;
constexpr Tag kCannonTag = Tags::DonkeyCannon;
constexpr const char* kHazardLayer = "Hazards";

// Spike trap: the row travels between -1.2 and +1.2; its tips stand 1 unit above the row's
// origin, so the whole 2.2-unit row shows above the floor when up and hides in the housing
// when down. The deadly box covers the row.
constexpr float kSpikeUp = 1.2f, kTipsAboveRow = 1.f;
constexpr Vec2 kSpikeBox{4.f, 2.2f};
constexpr float kCrackAt = 0.2f;
// Fire block: the art is 18 x 20 px about its centre; the deadly box covers the block and the
// body of its flames (14 px wide, rows 3 to 18), one pixel below the art's centre.
constexpr Vec2 kFirePivotPx{9, 10};
constexpr Vec2 kFireBox{14 / kit::kArtPixelsPerUnit, 16 / kit::kArtPixelsPerUnit};
constexpr Vec2 kFireBoxAt{0, -1 / kit::kArtPixelsPerUnit};
constexpr float kFlameFps = 6;
// Spiked ball and coin brick.
constexpr float kBallBox = 2.6f;
constexpr float kBrickSize = 2.22f;  // one 8-pixel tile
constexpr Vec3 kFountain{0, 2.f, 0};
constexpr float kBrickShineFps = 3;
// Bounce coin: 21 units/s up from the brick's push, falling at three times gravity, so it
// rises about 7.5 units and drops back past the brick.
constexpr float kCoinMass = 2, kCoinGravity = 3, kCoinSize = 1.7f;
// Breakable ledge (the pass-through zone as on every floor surface).
constexpr float kLedgeThickness = 1, kZoneTopGap = 0.15f, kZoneDepth = 4;
// Cannon.
constexpr float kCannonTrigger = 3.2f;
constexpr Vec3 kArrowAt{3.4f, 0, 0};  // ahead of the muzzle, along the firing axis

int Layer(const char* name) { return Layers::NameToLayer(name); }

std::vector<Sprite> Frames(const std::vector<const char*>& paths) {
  std::vector<Sprite> frames;
  for (const char* p : paths) frames.push_back(kit::SpriteOf(p));
  return frames;
}

const std::vector<const char*> kCoinFrames = {"Items/coin_0.png", "Items/coin_1.png", "Items/coin_2.png",
                                              "Items/coin_3.png"};

// Coins at local points of `parent`, each a copy of the pick-up coin.
void Coins(GameObject& parent, const std::vector<Vec2>& at) {
  for (Vec2 p : at) kit::Put(parent, props::Coin(), p);
}
}  // namespace

AnimationCurve BumpCurve() { return AnimationCurve({{0, 0}, {0.4f, 0.25f}, {0.8f, 0}, {1, 0}}); }

const Template& SpikeTrap() {
  static const Template t("spikePlatform", [](GameObject& root) {
    root.SetLayer(Layer(kHazardLayer));
    SpikePlatform& trap = root.AddComponent<SpikePlatform>();
    GameObject& row = kit::Child(root, "spikes", {0, kSpikeUp, 0});
    row.SetTag(kHazardTag);
    row.SetLayer(Layer(kHazardLayer));
    kit::AddSprite(kit::Child(row, "art", {0, kTipsAboveRow, 0}), kit::SpriteOf("Stage/spike_row.png", {0.5f, 1}),
                   "Props", 2);
    trap.col = kit::AddBox(row, kSpikeBox, {0, kTipsAboveRow - kSpikeBox.y / 2});
    trap.spikes = row;
    // The housing hangs under the floor's surface, in front of the sunk row.
    trap.housing = kit::Child(root, "housing");
    kit::AddSprite(*trap.housing, kit::SpriteOf("Stage/spike_housing.png", {0.5f, 1}), "Props", 3);
    // The tell: a glowing crack along the floor's surface over the row.
    trap.glow = kit::Child(root, "cracks", {0, kCrackAt, 0});
    trap.glow->transform().SetLocalScale({1.4f, 0.35f, 1});
    kit::AddSprite(*trap.glow, kit::SpriteOf("Bosses/muzzle_glow.png"), "Props", 4);
    trap.glow->SetActive(false);
  });
  return t;
}

const Template& FireBlock() {
  static const Template t("fireBlock", [](GameObject& root) {
    root.SetTag(Tags::DeathTrigger);
    root.SetLayer(Layer(kHazardLayer));
    kit::AddBox(root, kFireBox, kFireBoxAt, true);
    kit::AddSprite(root, kit::SpriteAt("Hazards/fire_block_0.png", kFirePivotPx), "Props", 3);
    SpriteFlipbook& flames = root.AddComponent<SpriteFlipbook>();
    for (const char* f : {"Hazards/fire_block_0.png", "Hazards/fire_block_1.png"})
      flames.frames.push_back(kit::SpriteAt(f, kFirePivotPx));
    flames.framesPerSecond = kFlameFps;
  });
  return t;
}

const Template& SpikeBall() {
  static const Template t("spikeBall", [](GameObject& root) {
    root.SetTag(kHazardTag);
    root.SetLayer(Layer(kHazardLayer));
    kit::AddBox(root, {kBallBox, kBallBox});
    GameObject& art = kit::Child(root, "art");
    kit::AddSprite(art, kit::SpriteOf("Hazards/spike_ball.png"), "Props", 4);
    art.AddComponent<rotate>();
  });
  return t;
}

const Template& BounceCoin() {
  static const Template t("bounceCoin", [](GameObject& root) {
    root.SetLayer(Layer(kHazardLayer));
    Rigidbody2D& body = root.AddComponent<Rigidbody2D>();
    body.SetMass(kCoinMass);
    body.SetGravityScale(kCoinGravity);
    // An untagged trigger on the body's own object: the sweeper meets it and clears the whole
    // coin (it would clear only the pick-up child otherwise, leaving the body falling).
    kit::AddBox(root, {kCoinSize, kCoinSize}, {}, true);
    GameObject& pickup = kit::Trigger(root, "pickup", kBounceCoinTag, {kCoinSize, kCoinSize});
    pickup.SetLayer(Layer(kHazardLayer));
    kit::AddSprite(pickup, kit::SpriteOf(kCoinFrames[0]), "Props", 6);
    SpriteFlipbook& spin = pickup.AddComponent<SpriteFlipbook>();
    spin.frames = Frames(kCoinFrames);
    spin.framesPerSecond = 14;
  });
  return t;
}

const Template& CoinBrick() {
  static const Template t("repeatableBrick", [](GameObject& root) {
    root.SetTag(kRepeatBrickTag);
    root.SetLayer(Layer(kHazardLayer));
    RepeatableBrick& brick = root.AddComponent<RepeatableBrick>();
    brick._collider = kit::AddBox(root, {kBrickSize, kBrickSize});
    GameObject& art = kit::Child(root, "art");
    kit::AddSprite(art, kit::SpriteOf("Items/coin_brick_0.png"), "Props", 3);
    SpriteFlipbook& shine = art.AddComponent<SpriteFlipbook>();
    shine.frames = Frames({"Items/coin_brick_0.png", "Items/coin_brick_1.png"});
    shine.framesPerSecond = kBrickShineFps;
    brick._art = art;
    brick.CoinFountainPos = kit::Child(root, "coinFountain", kFountain);
    brick.BounceCoin = BounceCoin();
    brick.PingPongCurve = BumpCurve();
    // The brick's last hit: one big puff of dust where it stood.
    ParticleSystem& puff = kit::Child(root, "deathParticles").AddComponent<ParticleSystem>();
    puff.playOnAwake = false;
    puff.emissionRate = 0;
    puff.sprite = kit::SpriteOf("Effects/dust.png");
    puff.startSize = {3.5f, 3.5f};
    puff.endSizeScale = 1.6f;
    puff.startSpeed = {0.5f, 1.f};
    puff.startLifetime = {0.45f, 0.45f};
    puff.SetSortingLayer("Effects");
    brick._deathParticles = puff;
  });
  return t;
}

const Template& BreakableLedge() {
  static const Template t("breakablePlatform", [](GameObject& root) {
    root.SetTag(kGroundTag);
    kit::AddBox(root, {kLedgeWidth, kLedgeThickness}, {0, -kLedgeThickness / 2});
    breakablePlatform& ledge = root.AddComponent<breakablePlatform>();
    GameObject& shake = kit::Child(root, "shakeGroup");
    scenery::MarkAll(kit::TiledRow(shake, "tiles", "Stage/ledge_crumbling.png", kLedgeWidth, 0, "Default", 0),
                     SkinnerTypes::extraPlatformColorBase);
    ledge.shakeGroup = shake;
    kit::Trigger(root, "oneWay", kOneWayTag, {kLedgeWidth, kZoneDepth}, {0, -kZoneTopGap - kZoneDepth / 2, 0});
  });
  return t;
}

const Template& RotatingCannon() {
  static const Template t(
      "donkeyCannon",
      [](GameObject& root) {
        root.SetTag(kCannonTag);
        kit::AddBox(root, {kCannonTrigger, kCannonTrigger}, {}, true);
        GameObject& barrel = kit::Child(root, "barrel");
        barrel.transform().SetLocalRotationZ(-90);  // the art's muzzle points up along its own y
        kit::AddSprite(barrel, kit::SpriteOf("Stage/cannon.png"), "Props", 4);
        GameObject& arrow = kit::Child(root, "arrow", kArrowAt);
        kit::AddSprite(arrow, kit::SpriteOf("Stage/cannon_arrow.png"), "Props", 5);
        root.AddComponent<donkeyCannon>().arrow = arrow;
      },
      Quat::FromZ(90));
  return t;
}

const Template& Decoration() {
  static const Template t("platformDecoration", [](GameObject& root) {
    const std::tuple<const char*, const char*, SkinnerTypes> choices[] = {
        {"bush", "Scenery/deco_bush.png", SkinnerTypes::smallBushes1},
        {"grass", "Scenery/deco_grass.png", SkinnerTypes::smallBushes2},
        {"rock", "Scenery/deco_rock.png", SkinnerTypes::rocks1},
        {"flowers", "Scenery/deco_flowers.png", SkinnerTypes::smallBushes3},
        {"pine", "Scenery/deco_pine.png", SkinnerTypes::trees1}};
    for (const auto& [name, art, slot] : choices) {
      GameObject& choice = kit::Child(root, name);
      kit::AddSprite(choice, kit::SpriteOf(art, {0.5f, 0}), "Scenery", 3);
      scenery::Mark(choice, slot);
      choice.SetActive(false);
    }
    root.AddComponent<platformDecorator>();
  });
  return t;
}

const Template& CoinBunch() {
  static const Template t("coinBunch", [](GameObject& root) {
    const std::pair<const char*, std::vector<Vec2>> shapes[] = {
        {"arc", {{-5, 0}, {-2.5f, 1.2f}, {0, 1.6f}, {2.5f, 1.2f}, {5, 0}}},
        {"row", {{-6, 0}, {-3, 0}, {0, 0}, {3, 0}, {6, 0}}},
        {"diamond", {{-2.5f, 1.5f}, {0, 3}, {2.5f, 1.5f}, {0, 0}}},
        {"column", {{0, 0}, {0, 2.5f}, {0, 5}}},
    };
    for (const auto& [name, at] : shapes) {
      GameObject& shape = kit::Child(root, name);
      shape.SetActive(false);
      Coins(shape, at);
    }
    root.AddComponent<platformDecorator>();
  });
  return t;
}

}  // namespace stageprops
