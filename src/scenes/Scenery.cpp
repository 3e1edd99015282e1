#include "scenes/Scenery.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "presentation/HeightScenery.h"
#include "presentation/Skinner.h"
#include "presentation/ThemeManager.h"
#include "presentation/sceneryManager.h"
#include "scenes/FloorBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryThemes.h"

using namespace sky;

namespace scenery {
namespace {
constexpr float kHalfView = 44.45f, kWidth = 52;  // a little wider than the 50-unit view
constexpr const char* kLayer = "Background";
// The sky strips' share of the view, top first (the pixel sky's bands, in art rows of 320).
constexpr std::array<float, SkyBands::kStrips> kStripRows = {56, 52, 60, 56, 96};

// The far backdrop sinks away as the tower rises: the near band faster, so both are gone
// below the view within the first floors.
constexpr float kMountainsNearSink = 0.18f, kMountainsFarSink = 0.1f;

// One cloud layer: its art and slot, where its clouds sit in one period (x from 0, y from
// the middle of the view), how big, and how fast the layer drifts down as the tower rises.
struct CloudLayer {
  const char* name;
  const char* art;
  SkinnerTypes slot;
  float scale;
  float alpha;
  float sink;
  std::vector<Vec2> at;
};
constexpr float kCloudPeriodY = 100;  // more than the view's height: the vertical repeat
constexpr float kCloudMargin = 10;    // half a cloud, so none pops in at the view's edges

// Stars: a fixed scatter over the upper sky (a little generator of our own, so the game's
// random draws are left alone).
constexpr int kStars = 28;

SpriteRenderer& Strip(GameObject& parent, float top, float height) {
  GameObject& strip = kit::Child(parent, "skyStrip", {0, top, 0});
  SpriteRenderer& art = kit::AddSprite(strip, kit::SpriteOf("Scenery/sky_strip.png", {0.5f, 1}), kLayer, 0);
  const Vec2 size = art.sprite.worldSize();
  if (size.x > 0) strip.transform().SetLocalScale({kWidth / size.x, (height + 0.05f) / size.y, 1});
  return art;
}

void Sky(GameObject& root, HeightScenery& height) {
  float total = 0;
  for (float rows : kStripRows) total += rows;
  float top = kHalfView;
  for (float rows : kStripRows) {
    const float h = 2 * kHalfView * rows / total;
    height.skyStrips.push_back(Strip(root, top, h));
    top -= h;
  }
  GameObject& field = kit::Child(root, "stars");
  std::uint32_t s = 0x9e3779b9u;
  const auto next = [&s] { return (s = s * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < kStars; ++i) {
    const float x = float(next() % 5000) / 100.f - 25.f;
    const float y = kHalfView - 2 - float(next() % 6000) / 100.f;
    const char* art = next() % 4 == 0 ? "Scenery/star_big.png" : "Scenery/star_small.png";
    SpriteRenderer& star = kit::AddSprite(kit::Child(field, "star", {x, y, 0}), kit::SpriteOf(art), kLayer, 1);
    height.stars.push_back(star);
  }
}

void Mountains(GameObject& root, HeightScenery& height, const char* name, const char* art, SkinnerTypes slot,
               int order, float sink) {
  GameObject& band = kit::Child(root, name, {0, -kHalfView, 0});
  kit::AddSprite(band, kit::SpriteOf(art, {0.5f, 0}), kLayer, order);
  band.AddComponent<Skinner>(slot);
  height.layers.push_back({band, -kHalfView, sink, 0});
}

// A layer of clouds: a band that drifts down (HeightScenery) holding the layer that scrolls
// sideways (sceneryManager), its clouds repeated at both periods over what the view can see.
GameObject& Clouds(GameObject& root, HeightScenery& height, const CloudLayer& c, int order, Vec2 minMax) {
  GameObject& band = kit::Child(root, std::string(c.name) + "Band");
  height.layers.push_back({band, 0, c.sink, kCloudPeriodY});
  GameObject& layer = kit::Child(band, c.name);
  const float period = minMax.y - minMax.x;
  // The view sees local x from -kWidth/2 - wrapTo to kWidth/2 - lower as the layer scrolls.
  const float lo = -kWidth / 2 - minMax.y - kCloudMargin, hi = kWidth / 2 - minMax.x + kCloudMargin;
  for (const Vec2& p : c.at)
    for (float x = p.x - period * std::ceil((p.x - lo) / period); x <= hi; x += period)
      for (float y : {p.y, p.y + kCloudPeriodY}) {
        if (x < lo) continue;
        GameObject& cloud = kit::Child(layer, "cloud", {x, y, 0});
        cloud.transform().SetLocalScale({c.scale, c.scale, 1});
        SpriteRenderer& art = kit::AddSprite(cloud, kit::SpriteOf(c.art), kLayer, order);
        art.color.a = c.alpha;
        cloud.AddComponent<Skinner>(c.slot);
        height.clouds.push_back(art);
      }
  return layer;
}

void MakeThemeManager(GameObject& camera, std::uint64_t seed) {
  GameObject& o = camera.scene().CreateObject("ThemeManager");
  ThemeManager& manager = o.AddComponent<ThemeManager>();
  // A later load's copy removes itself; give it the live theme so it has nothing to load.
  manager._currentTheme =
      ThemeManager::Instance ? ThemeManager::Instance->_currentTheme : LoadTheme(ThemeForSeed(seed));
}
}  // namespace

void Build(GameObject& camera, std::uint64_t seed, int startFloor) {
  MakeThemeManager(camera, seed);
  GameObject& root = kit::Child(camera, "scenery");
  sceneryManager& clouds = root.AddComponent<sceneryManager>();
  HeightScenery& height = root.AddComponent<HeightScenery>();
  height.view = camera;
  height.startHeight = camera.transform().position().y;
  height.heightOffset = float(startFloor) * floors::kSpacing;

  const CloudLayer kNear{"clouds1", "Scenery/cloud_1.png", SkinnerTypes::clouds1, 1.6f, 0.9f, 0.3f,
                         {{10, 25}, {70, -20}}};
  const CloudLayer kMiddle{"clouds2", "Scenery/cloud_0.png", SkinnerTypes::clouds2, 1.2f, 0.8f, 0.2f,
                           {{0, 5}, {45, 38}, {90, -30}}};
  const CloudLayer kFar{"clouds3", "Scenery/cloud_far.png", SkinnerTypes::clouds3, 1, 0.7f, 0.1f,
                        {{20, 40}, {55, -10}, {95, 15}, {115, -40}}};
  Sky(root, height);
  clouds.clouds3 = Clouds(root, height, kFar, 2, clouds.clouds3MinMax);
  Mountains(root, height, "mountainsFar", "Scenery/mountains_far.png", SkinnerTypes::mountain2, 3, kMountainsFarSink);
  clouds.clouds2 = Clouds(root, height, kMiddle, 4, clouds.clouds2MinMax);
  Mountains(root, height, "mountainsNear", "Scenery/mountains_near.png", SkinnerTypes::mountain1, 5,
            kMountainsNearSink);
  clouds.clouds1 = Clouds(root, height, kNear, 6, clouds.clouds1MinMax);
}

}  // namespace scenery
