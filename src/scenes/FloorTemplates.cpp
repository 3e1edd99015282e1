#include "scenes/FloorTemplates.h"

#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/PropTemplates.h"
#include "scenes/SceneKit.h"
#include "stage/SpawnPointRegister.h"

using namespace sky;

namespace floors {
namespace {
constexpr float kTrashDepth = 3.f;          // the sweeper meets this just under the floor
constexpr float kPointsHeight = 7.5f;  // the score band, over a standing character's head: crossed on the way up
constexpr float kSignX = -15.f;

// Places a copy of `t` on the floor at a local position.
void Put(GameObject& floor, const Template& t, Vec3 local) {
  if (GameObject* o = floor.scene().Spawn(t, floor.transform().TransformPoint(local), t.rotation(), &floor.transform()))
    o->transform().SetLocalPosition(local);
}

// What every floor has: the root's tag, the trash trigger, the score band and the marker.
void FloorBase(GameObject& root) {
  root.SetTag(Tags::Floor);
  kit::Trigger(root, "trash", Tags::TrashTrigger, {kWidth, 1}, {0, -kTrashDepth, 0});
  GameObject& points = kit::Trigger(root, "floorPoints", Tags::FloorPoints5, {kWidth, 2}, {0, kPointsHeight, 0});
  // The pennant flashes when the character scores this floor.
  kit::AddSprite(points, kit::SpriteOf("Stage/floor_marker.png"), "Props", 1).SetEnabled(false);
  kit::Child(root, "spawnPoint", {0, kSpacing, 0}).AddComponent<SpawnPointRegister>();
}

// A cloud behind the floor, so the sky between floors is not empty. Placed from a running
// count, so neighbouring floors differ and the game's random draws are left alone.
void Cloud(GameObject& root) {
  static int count = 0;
  static constexpr float kXs[] = {-14, 11, -3, 17, -19, 5, 0, -9};
  static constexpr float kHeights[] = {8, 11, 6, 9};
  const int n = count++;
  GameObject& cloud = kit::Child(root, "cloud", {kXs[n % 8], kHeights[n % 4], 0});
  cloud.transform().SetLocalScale({1.6f, 1.6f, 1});
  kit::AddSprite(cloud, kit::SpriteOf(n % 2 ? "Scenery/cloud_1.png" : "Scenery/cloud_0.png"), "Scenery", 0)
      .color = Color(1, 1, 1, 0.85f);
}

void FullSurface(GameObject& root) { props::Surface(root, props::SurfaceKind::Ground, -kWidth / 2, kWidth / 2); }

void Sign(GameObject& root, const char* art) {
  kit::AddSprite(kit::Child(root, "sign", {kSignX, 0, 0}), kit::SpriteOf(art, {0.5f, 0}), "Scenery", 2);
}
}  // namespace

const Template& Plain() {
  static const Template t("platform", [](GameObject& root) {
    Cloud(root);
    FullSurface(root);
    FloorBase(root);
  });
  return t;
}

const std::vector<Template>& Tutorials() {
  static const std::vector<Template> t = {
      // Tap to jump: coins to jump for.
      Template("tutorialTap",
               [](GameObject& root) {
                 // The foot of the tower: heavy ground, since nothing comes up from below it.
                 props::SolidSurface(root, -kWidth / 2, kWidth / 2);
                 Sign(root, "Stage/sign_tap.png");
                 for (float x : {-4.f, 0.f, 4.f}) Put(root, props::Coin(), {x + 8, 9, 0});
                 FloorBase(root);
               }),
      // Tap again in the air: a rocket boost smashes the bricks overhead.
      Template("tutorialBoost",
               [](GameObject& root) {
                 FullSurface(root);
                 Sign(root, "Stage/sign_boost.png");
                 for (float x : {2.f, 10.f, 18.f}) Put(root, props::BreakableBlock(), {x, 11, 0});
                 Put(root, props::CoinBunch(), {10, 6, 0});
                 FloorBase(root);
               }),
      // Swipe to turn: a fire block hangs on the right; turn round before jumping into it.
      Template("tutorialSwipe",
               [](GameObject& root) {
                 FullSurface(root);
                 Sign(root, "Stage/sign_swipe.png");
                 Put(root, props::DeathZone(), {14, 9, 0});
                 for (float x : {-4.f, 0.f}) Put(root, props::Coin(), {x, 8, 0});
                 FloorBase(root);
               }),
      // The action button stomps: a cracked stretch of floor, and bricks to stomp on.
      Template("tutorialAction",
               [](GameObject& root) {
                 props::Surface(root, props::SurfaceKind::Ground, -kWidth / 2, -6);
                 props::Surface(root, props::SurfaceKind::BreakableGround, -6, 6);
                 props::Surface(root, props::SurfaceKind::Ground, 6, kWidth / 2);
                 Sign(root, "Stage/sign_action.png");
                 for (float x : {8.f, 10.2f}) Put(root, props::BreakableBlock(), {x, 1.11f, 0});
                 FloorBase(root);
               }),
      // Water to swim through and a cannon that fires the character up.
      Template("tutorialWater",
               [](GameObject& root) {
                 FullSurface(root);
                 Put(root, props::Water(), {8, 5.5f, 0});
                 Put(root, props::DonkeyCannon(), {-16, 4, 0});
                 Put(root, props::Coin(), {8, 4, 0});
                 FloorBase(root);
               }),
  };
  return t;
}

}  // namespace floors
