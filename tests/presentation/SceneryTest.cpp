// The backdrop's motion: the cloud layers' sideways scroll and wrap (sceneryManager), the
// parallax layers and the sky's look by height climbed (HeightScenery, SkyBands). Time and
// heights are injected: a frame's duration through TimeControl, the camera's height by Apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/internal/TimeControl.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/HeightScenery.h"
#include "presentation/SkyBands.h"
#include "presentation/sceneryManager.h"

using namespace sky;

namespace {
constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0};

SkyBands::Look Plain(Color c, float stars, float clouds) {
  SkyBands::Look look;
  look.strips.fill(c);
  look.stars = stars;
  look.clouds = clouds;
  return look;
}

// Stops at 0 (red, no stars), 100 (blue, half the stars) and 200 (green, every star).
SkyBands ThreeStops() {
  SkyBands bands;
  bands.stops = {{0, Plain(kRed, 0, 1)}, {100, Plain(kBlue, 0.5f, 0.5f)}, {200, Plain(kGreen, 1, 0)}};
  return bands;
}

class SceneryManagerTest : public EngineTest {
 protected:
  // A manager with its three layers at these x (y 3 and z 1, which it must leave alone).
  sceneryManager& Make(float x1, float x2, float x3) {
    GameObject& root = scene().CreateObject("scenery");
    sceneryManager& m = root.AddComponent<sceneryManager>();
    GameObject* layers[] = {&scene().CreateObject("clouds1", &root.transform()),
                            &scene().CreateObject("clouds2", &root.transform()),
                            &scene().CreateObject("clouds3", &root.transform())};
    const float xs[] = {x1, x2, x3};
    for (int i = 0; i < 3; ++i) layers[i]->transform().SetLocalPosition({xs[i], 3, 1});
    m.clouds1 = *layers[0];
    m.clouds2 = *layers[1];
    m.clouds3 = *layers[2];
    m.Start();
    return m;
  }
  void Frame(sceneryManager& m, float seconds) {
    TimeControl::BeginFrame(seconds, 0);
    m.Update();
  }
};

TEST_F(SceneryManagerTest, NearerLayersScrollFasterAndKeepTheirHeight) {
  sceneryManager& m = Make(0, 0, 0);
  Frame(m, 0.25f);
  Frame(m, 0.25f);  // half a second: 2, 1 and 0.4 units a second
  EXPECT_NEAR(m.clouds1->transform().localPosition().x, -1.0f, 1e-5f);
  EXPECT_NEAR(m.clouds2->transform().localPosition().x, -0.5f, 1e-5f);
  EXPECT_NEAR(m.clouds3->transform().localPosition().x, -0.2f, 1e-5f);
  for (const Ref<GameObject>* layer : {&m.clouds1, &m.clouds2, &m.clouds3}) {
    EXPECT_EQ((*layer)->transform().localPosition().y, 3);
    EXPECT_EQ((*layer)->transform().localPosition().z, 1);
  }
}

TEST_F(SceneryManagerTest, EachLayerWrapsInTheFrameItPassesItsLimit) {
  // Layer 1 at -59.9 with a frame of 0.1 s reaches -60.1 and is set to 60 at once; the other
  // two, just above their limits, wrap to their own places.
  sceneryManager& m = Make(-59.9f, -76.96f, -85.99f);
  Frame(m, 0.1f);
  EXPECT_EQ(m.clouds1target.x, 60);
  EXPECT_EQ(m.clouds2target.x, 45);
  EXPECT_EQ(m.clouds3target.x, 47);
  EXPECT_EQ(m.clouds1->transform().localPosition().x, 60);
}

TEST(SkyBandsTest, TheLookStepsFromStopToStopByHeight) {
  const SkyBands bands = ThreeStops();
  struct Case {
    float height;
    Color top;
    float stars;
    int band;
  } cases[] = {
      {-20, kRed, 0, 0},                              // below the first stop: the first
      {0, kRed, 0, 0},
      {50, Color::Lerp(kRed, kBlue, 0.5f), 0.25f, 0},  // half way: half a blend
      {99.9f, Color::Lerp(kRed, kBlue, 7 / 8.f), 0.5f * 7 / 8.f, 0},  // the last step before the stop
      {100, kBlue, 0.5f, 1},
      {130, Color::Lerp(kBlue, kGreen, 2 / 8.f), 0.5f + 0.5f * 2 / 8.f, 1},  // 0.3 of the way: rounded down
      {200, kGreen, 1, 2},
      {5000, kGreen, 1, 2},                           // above the last: the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const SkyBands::Look look = bands.At(c.height);
    EXPECT_NEAR(look.strips[0].r, c.top.r, 1e-5f);
    EXPECT_NEAR(look.strips[0].b, c.top.b, 1e-5f);
    EXPECT_NEAR(look.strips[4].g, c.top.g, 1e-5f);
    EXPECT_NEAR(look.stars, c.stars, 1e-5f);
    EXPECT_EQ(bands.BandAt(c.height), c.band);
  }
  EXPECT_EQ(SkyBands().BandAt(10), -1);
  EXPECT_EQ(SkyBands().At(10).stars, 0);  // no stops: a plain day sky
}

class HeightSceneryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject& root = scene().CreateObject("scenery");
    height = &root.AddComponent<HeightScenery>();
    height->startHeight = 30;
    height->bands = ThreeStops();
    mountains = &Layer(root, "mountains", {{}, -44.45f, 0.1f, 0});
    clouds = &Layer(root, "cloudBand", {{}, 0, 0.3f, 100});
    for (int i = 0; i < SkyBands::kStrips; ++i) height->skyStrips.push_back(Renderer(root));
    star = &Renderer(root);
    height->stars.push_back(*star);
    cloud = &Renderer(root);
    cloud->color.a = 0.8f;
    height->clouds.push_back(*cloud);
    height->Start();
  }
  GameObject& Layer(GameObject& root, const char* name, HeightScenery::ParallaxLayer p) {
    GameObject& o = scene().CreateObject(name, &root.transform());
    o.transform().SetLocalPosition({7, p.baseY, 0});
    p.layer = o;
    height->layers.push_back(p);
    return o;
  }
  SpriteRenderer& Renderer(GameObject& root) {
    return scene().CreateObject("art", &root.transform()).AddComponent<SpriteRenderer>();
  }
  float Y(GameObject* o) const { return o->transform().localPosition().y; }

  HeightScenery* height = nullptr;
  GameObject* mountains = nullptr;
  GameObject* clouds = nullptr;
  SpriteRenderer* star = nullptr;
  SpriteRenderer* cloud = nullptr;
};

TEST_F(HeightSceneryTest, LayersMoveDownByTheirShareOfTheClimb) {
  struct Case {
    float camera, mountainsY, cloudsY;
  } cases[] = {
      {30, -44.45f, 0},          // at the foot
      {10, -44.45f, 0},          // a jolt below the foot is no climb
      {130, -54.45f, -30},       // 100 climbed
      {430, -84.45f, -20},       // 400: the cloud band has wrapped once (120 down = 20 past a period)
      {30 + 1000 / 3.f, -77.78f, 0},  // a whole period: back where it started
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera);
    height->Apply(c.camera);
    EXPECT_NEAR(Y(mountains), c.mountainsY, 0.01f);
    const float apart = std::fmod(std::fabs(Y(clouds) - c.cloudsY), 100.f);  // the band repeats every 100
    EXPECT_LT(std::min(apart, 100 - apart), 0.01f);
    EXPECT_GT(Y(clouds), -100);
    EXPECT_LE(Y(clouds), 0);
    EXPECT_EQ(mountains->transform().localPosition().x, 7);  // only the height moves
  }
}

// Regression: the climb was summed in float, so in a tower started at floor 100000 (1.5
// million units up) the cloud bands moved only in steps of an eighth of a unit's share.
TEST_F(HeightSceneryTest, ATowerStartedAtTheTopStillMovesTheCloudsSmoothly) {
  height->heightOffset = 1.5e6f;
  height->Apply(100);
  const float before = Y(clouds);
  height->Apply(100.05f);
  EXPECT_NEAR(before - Y(clouds), 0.05f * 0.3f, 1e-3f);
}

TEST_F(HeightSceneryTest, TheSkyStarsAndCloudsFollowTheBandAndATowerStartedHigherUp) {
  const auto shows = [this](int strip, Color c) {
    const SpriteRenderer& r = *height->skyStrips[size_t(strip)];
    const uint32_t want = uint32_t(c.r * 255) << 24 | uint32_t(c.g * 255) << 16 | uint32_t(c.b * 255) << 8 | 0xffu;
    return r.sprite && r.sprite.texture->PixelAt(0, 0) == want && r.color == Color::White();
  };
  height->Apply(30);
  EXPECT_TRUE(shows(0, kRed));
  EXPECT_FALSE(star->enabled());  // no stars in the low sky: not even drawn
  EXPECT_NEAR(cloud->color.a, 0.8f, 1e-5f);

  height->heightOffset = 150;  // a tower started ten floors up
  height->Apply(30 + 50);
  EXPECT_EQ(height->climbed, 200);
  EXPECT_EQ(height->band, 2);
  EXPECT_TRUE(shows(4, kGreen));
  EXPECT_TRUE(star->enabled());
  EXPECT_EQ(star->color.a, 1);
  EXPECT_NEAR(cloud->color.a, 0, 1e-5f);  // each cloud's own opacity times the band's
}
}  // namespace
