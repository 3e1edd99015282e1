/*
 * Makes the props that stand on floors, and the floor surfaces themselves. Each template is a
 * function-local static, created on the first call and returned by reference from then on; its
 * builder lambda puts the tag, collider and sprites on the root it is handed. The water and
 * surface builders work at once instead, on an object or parent the caller passes in. Tiled art
 * takes its width from the same value as the collider, so the two stay matched.
 */
#include "scenes/PropTemplates.h"

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/math/Quat.h"
#include "presentation/SpriteFlipbook.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryMarkers.h"

using namespace sky;

namespace props {
namespace {
constexpr float kCoinSize = 1.7f;
constexpr float kBlockSize = 2.22f;              // one 8-pixel tile
constexpr Vec2 kWaterSize{22.f, 11.f};
constexpr float kCannonTrigger = 3.2f;
constexpr float kSurfaceThickness = 1.0f;
// The pass-through zone under a surface: its top stays just below the landing edge so a
// character standing on the floor is outside it.
constexpr float kZoneTopGap = 0.15f;
constexpr float kZoneDepth = 4.f;
}  // namespace

const Template& Coin() {
  static const Template t("coin", [](GameObject& root) {
    root.SetTag(Tags::Coin);
    root.SetLayer(Layers::kHazards);
    kit::AddBox(root, {kCoinSize, kCoinSize}, {}, true);
    kit::AddSprite(root, kit::SpriteOf("Items/coin_0.png"), "Props", 5);
    SpriteFlipbook& shine = root.AddComponent<SpriteFlipbook>();
    for (const char* f : {"Items/coin_0.png", "Items/coin_1.png", "Items/coin_2.png", "Items/coin_3.png"})
      shine.frames.push_back(kit::SpriteOf(f));
  });
  return t;
}

const Template& CoinBunch() {
  static const Template t("coinBunch", [](GameObject& root) {
    // An arc of five coins, the middle one highest.
    const float xs[] = {-5, -2.5f, 0, 2.5f, 5};
    const float ys[] = {0, 1.2f, 1.6f, 1.2f, 0};
    for (int i = 0; i < 5; ++i) {
      GameObject* coin = root.scene().Spawn(Coin(), {xs[i], ys[i], 0}, Quat::Identity(), &root.transform());
      // Sets the offset again as a local one, which pins the arc to the bunch's own origin
      // wherever the bunch stands. A null spawn leaves a gap and the loop goes on.
      if (coin) coin->transform().SetLocalPosition({xs[i], ys[i], 0});
    }
  });
  return t;
}

const Template& BreakableBlock() {
  static const Template t("breakableBlock", [](GameObject& root) {
    root.SetTag(Tags::Breakable);
    root.SetLayer(Layers::kHazards);
    kit::AddBox(root, {kBlockSize, kBlockSize});
    kit::AddSprite(root, kit::SpriteOf("Stage/brick_breakable.png"), "Props", 2);
  });
  return t;
}

void WaterVolume(GameObject& o, Vec2 size) {
  constexpr float kSurfaceRow = 2.2f;
  o.SetTag(Tags::Weightless);
  kit::AddBox(o, size, {}, true);
  // The surface row on top, the body below it; drawn over the character, translucent.
  kit::TiledRow(o, "surface", "Stage/water.png", size.x, size.y / 2, "Foreground", 0);
  // For the 22 by 11 volume the body is 8.8 tall and moved down 1.1, so it spans -5.5 to 3.3 and
  // the surface row fills the last 2.2 up to 5.5. The height must stay above kSurfaceRow, or
  // nothing is left for the body.
  GameObject& body = kit::TiledArea(o, "body", "Stage/water_body.png", size.x, size.y - kSurfaceRow, "Foreground", 0);
  body.transform().SetLocalPosition({0, -kSurfaceRow / 2, 0});
}

const Template& Water() {
  static const Template t("water", [](GameObject& root) { WaterVolume(root, kWaterSize); });
  return t;
}

const Template& DonkeyCannon() {
  // The cannon fires along its own x axis: turned 90 degrees it points straight up.
  static const Template t(
      "donkeyCannon",
      [](GameObject& root) {
        root.SetTag(Tags::DonkeyCannon);
        kit::AddBox(root, {kCannonTrigger, kCannonTrigger}, {}, true);
        GameObject& barrel = kit::Child(root, "barrel");
        // Cancels the template's 90 degree turn: the art stands upright while the root's x axis,
        // the firing line, points up.
        barrel.transform().SetLocalRotationZ(-90);  // the art's muzzle points up along its own y
        kit::AddSprite(barrel, kit::SpriteOf("Stage/cannon.png"), "Props", 4);
      },
      Quat::FromZ(90));
  return t;
}

GameObject& SolidSurface(GameObject& parent, float x0, float x1) {
  constexpr float kDepth = 1.67f;  // one tile of heavy ground
  const float width = x1 - x0;
  GameObject& s = kit::Child(parent, "ground", {(x0 + x1) / 2, 0, 0});
  s.SetTag(Tags::Ground);
  // The box hangs half its depth below the origin, which puts its top at y = 0. x0 must be less
  // than x1 for a positive width.
  kit::AddBox(s, {width, kDepth}, {0, -kDepth / 2});
  scenery::MarkAll(kit::TiledRow(s, "tiles", "Stage/ground_solid.png", width, 0, "Default", 1),
                   SkinnerTypes::regularPlatformColorBase);
  return s;
}

GameObject& Surface(GameObject& parent, SurfaceKind kind, float x0, float x1) {
  struct Look {
    Tag tag;
    const char* art;
    SkinnerTypes slot;
  };
  const Look look = kind == SurfaceKind::BreakableGround
                        ? Look{Tags::BreakableGround, "Stage/ground_breakable.png", SkinnerTypes::specialPlatformColorBase}
                        : Look{Tags::Ground, "Stage/floor_passthrough.png", SkinnerTypes::platform};
  const float width = x1 - x0, mid = (x0 + x1) / 2;
  GameObject& s = kit::Child(parent, std::string(look.tag.name()), {mid, 0, 0});
  s.SetTag(look.tag);
  kit::AddBox(s, {width, kSurfaceThickness}, {0, -kSurfaceThickness / 2});
  scenery::MarkAll(kit::TiledRow(s, "tiles", look.art, width, 0, "Default", 0), look.slot);
  // The zone runs from -0.15 to -4.15 while the slab ends at -1, so a character rising from below
  // meets the zone about 3 units before the slab's underside. Changing the thickness or the gap
  // shifts that lead.
  kit::Trigger(s, "oneWay", Tags::OneWayTrigger, {width, kZoneDepth}, {0, -kZoneTopGap - kZoneDepth / 2, 0});
  return s;
}

}  // namespace props
