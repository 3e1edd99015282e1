#include "scenes/FloorTemplates.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/PropTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryMarkers.h"
#include "scenes/StagePropTemplates.h"
#include "stage/HazardFiller.h"

using namespace sky;

namespace floors {
namespace {
constexpr float kSignX = -15.f;
// The sign's line: 44 px letters on the 720 px wide screen (a world unit is 14.4 px), in a
// box as wide as the view.
constexpr float kSignLineY = 6.5f, kSignLineUnitsPerPixel = 0.05f, kSignLineFont = 44;
constexpr Vec2 kSignLineSize{940, 64};
// The tutorial's cannon fires up and to the right at this angle (degrees from the right, the
// cannon's own x axis): its shot tops out some 55 units over the muzzle, about three floors,
// so the first floors of the climb are the player's own.
constexpr float kTutorialCannonAim = 55;
// The plain floor's filler points and its decoration.
constexpr float kAirNpcY = 10.f, kCoinBunchY = 4.f, kDecorationX = -21.f;
constexpr Vec3 kAirHazardAt{9, 10.5f, 0};

// A cloud behind the floor, so the sky between floors is not empty. Its place and look follow
// the floor's own height, so neighbouring floors differ, a floor looks the same whatever was
// built before it, and the game's random draws are left alone.
void Cloud(GameObject& root) {
  static constexpr float kXs[] = {-14, 11, -3, 17, -19, 5, 0, -9};
  static constexpr float kHeights[] = {8, 11, 6, 9};
  const long level = std::lround(root.transform().position().y / kSpacing);
  const auto n = size_t(((level % 8) + 8) % 8);
  GameObject& cloud = kit::Child(root, "cloud", {kXs[n], kHeights[n % 4], 0});
  cloud.transform().SetLocalScale({1.6f, 1.6f, 1});
  kit::AddSprite(cloud, kit::SpriteOf(n % 2 ? "Scenery/cloud_1.png" : "Scenery/cloud_0.png"), "Scenery", 0)
      .color = Color(1, 1, 1, 0.85f);
  scenery::Mark(cloud, n % 2 ? SkinnerTypes::clouds1 : SkinnerTypes::clouds2);
}

// --- The tutorial floors, as a table ---

// One stretch of a floor's surface, in local x.
struct Stretch {
  enum Kind { Solid, PassThrough, Cracked } kind;
  float x0, x1;
};
const std::vector<Stretch> kFullPassThrough = {{Stretch::PassThrough, -kWidth / 2, kWidth / 2}};

// One prop on a floor: which template, and where (local position).
struct Placement {
  const Template& (*what)();
  Vec3 at;
};

struct Tutorial {
  const char* name;
  const char* sign;  // the sign's art; nullptr: the line alone
  const char* line;  // the sign's one line of text
  std::vector<Stretch> surface;
  std::vector<Placement> placements;
};

std::vector<Placement> Row(const Template& (*what)(), std::initializer_list<float> xs, float y) {
  std::vector<Placement> row;
  for (float x : xs) row.push_back({what, {x, y, 0}});
  return row;
}
std::vector<Placement> Join(std::vector<Placement> a, const std::vector<Placement>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Tutorial>& TutorialTable() {
  static const std::vector<Tutorial> table = {
      // Tap to jump: coins to jump for. The foot of the tower is heavy ground, since nothing
      // comes up from below it.
      {"tutorialTap", "Stage/sign_tap.png", "Tap to jump", {{Stretch::Solid, -kWidth / 2, kWidth / 2}},
       Row(props::Coin, {4, 8, 12}, 9)},
      // Tap again in the air: a rocket boost smashes the bricks overhead.
      {"tutorialBoost", "Stage/sign_boost.png", "Tap again in the air: boost", kFullPassThrough,
       Join(Row(props::BreakableBlock, {2, 10, 18}, 11), {{props::CoinBunch, {10, 6, 0}}})},
      // Swipe to turn: a fire block hangs on the right; turn round before jumping into it.
      {"tutorialSwipe", "Stage/sign_swipe.png", "Swipe to turn round", kFullPassThrough,
       Join({{stageprops::FireBlock, {14, 9, 0}}}, Row(props::Coin, {-4, 0}, 8))},
      // The action button stomps: a cracked stretch of floor, and bricks to stomp on.
      {"tutorialAction", "Stage/sign_action.png", "Action button: stomp down",
       {{Stretch::PassThrough, -kWidth / 2, -6}, {Stretch::Cracked, -6, 6}, {Stretch::PassThrough, 6, kWidth / 2}},
       Row(props::BreakableBlock, {8, 10.2f}, 1.11f)},
      // The bash button, and what a beaten enemy is worth.
      {"tutorialBash", nullptr, "Bash button: a charge. Enemies +10", kFullPassThrough, Row(props::Coin, {-8, 8}, 8)},
      // How a boss is beaten.
      {"tutorialBoss", nullptr, "Bosses: jump into weak points", kFullPassThrough, Row(props::Coin, {-4, 4}, 8)},
      // Water to swim through, and a cannon turned up and sideways that fires the character
      // onto the first floors of the climb.
      {"tutorialWater", nullptr, "Tap to swim, tap to fire", kFullPassThrough,
       {{props::Water, {8, 5.5f, 0}}, {props::DonkeyCannon, {-16, 4, 0}}, {props::Coin, {8, 4, 0}}}},
  };
  return table;
}

void BuildSurface(GameObject& root, const std::vector<Stretch>& surface) {
  for (const Stretch& s : surface) {
    if (s.kind == Stretch::Solid) {
      props::SolidSurface(root, s.x0, s.x1);
    } else {
      const auto kind = s.kind == Stretch::Cracked ? props::SurfaceKind::BreakableGround : props::SurfaceKind::Ground;
      props::Surface(root, kind, s.x0, s.x1);
    }
  }
}

// The sign's line, in the interface's font, over the sign and across the middle of the view.
void SignLine(GameObject& root, const char* line) {
  GameObject& o = kit::Child(root, "signLine", {0, kSignLineY, 0});
  Canvas& canvas = o.AddComponent<Canvas>(RenderMode::WorldSpace);
  canvas.size = kSignLineSize;
  canvas.worldUnitsPerPixel = kSignLineUnitsPerPixel;
  canvas.SetSortingLayer("Scenery");
  GameObject& text = kit::Child(o, "text");
  kit::Place(text, {0.5f, 0.5f}, {0, 0}, kSignLineSize);
  Text& t = text.AddComponent<Text>(line);
  t.fontSize = kSignLineFont;
  t.shrinkToFit = true;
}

void BuildTutorial(GameObject& root, const Tutorial& t) {
  BuildSurface(root, t.surface);
  if (t.sign) kit::AddSprite(kit::Child(root, "sign", {kSignX, 0, 0}), kit::SpriteOf(t.sign, {0.5f, 0}), "Scenery", 2);
  if (t.line) SignLine(root, t.line);
  std::vector<GameObject*> bricks;
  for (const Placement& p : t.placements) {
    GameObject* o = kit::Put(root, p.what(), p.at);
    if (p.what == props::BreakableBlock) bricks.push_back(o);
    if (o && p.what == props::DonkeyCannon) o->transform().SetRotation(Quat::FromZ(kTutorialCannonAim));
  }
  if (!bricks.empty()) scenery::MarkBricks(root, bricks);
}
}  // namespace

const Template& Plain() {
  static const Template t = FloorBuilder::Make("platform", [](GameObject& root) {
    Cloud(root);
    BuildSurface(root, kFullPassThrough);
    kit::Put(root, stageprops::Decoration(), {kDecorationX, 0, 0});
    // One spawn point of each kind for the filler: walkers and spike traps stand on the
    // surface (each at an x of its own), flyers and the hanging hazard or coin brick in the
    // air under the next floor, the coin bunch at jumping height.
    HazardFiller& filler = root.AddComponent<HazardFiller>();
    filler._groundNpcSpawnTransform = kit::Child(root, "groundNpcPoint");
    filler._groundHazardSpawnTransform = kit::Child(root, "groundHazardPoint");
    filler._airNpcSpawnTransform = kit::Child(root, "airNpcPoint", {0, kAirNpcY, 0});
    filler._airHazardSpawnTransform = kit::Child(root, "airHazardPoint", kAirHazardAt);
    filler._coinBunchTransform = kit::Child(root, "coinBunchPoint", {0, kCoinBunchY, 0});
    filler.allowBricks = true;
  });
  return t;
}

const std::vector<Template>& Tutorials() {
  static const std::vector<Template> t = [] {
    std::vector<Template> floors;
    for (const Tutorial& tutorial : TutorialTable())
      floors.push_back(
          FloorBuilder::Make(tutorial.name, [&tutorial](GameObject& root) { BuildTutorial(root, tutorial); }));
    return floors;
  }();
  return t;
}

}  // namespace floors
