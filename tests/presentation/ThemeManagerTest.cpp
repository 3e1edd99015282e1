// The theme system: the manager's look-up and singleton rule (kept across scene loads), and
// the skinner markers dressing their renderers when their object is created.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Template.h"
#include "platform/render/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/BrickGroupSkinner.h"
#include "presentation/Skinner.h"
#include "presentation/SpriteFlipbook.h"
#include "presentation/ThemeManager.h"

using namespace sky;

namespace {
Sprite Art(const char* path) { return Resources::LoadSprite(path); }
// Compares textures only: a dressed sprite keeps the pivot of the template, so it need not equal
// the theme's sprite in full.
bool Shows(const SpriteRenderer& r, const Sprite& s) { return r.sprite.texture == s.texture; }

// Meadow-looking templates, a theme that re-dresses some of their slots.
const char* kTemplateArt = "Scenery/cloud_0.png";
// Each entry holds a slot, its sprite and its animation frames, if it has them. mountain1 is left
// out on purpose: the tests use it as the slot the theme does not cover.
std::shared_ptr<Theme> TestTheme(const char* name) {
  auto theme = std::make_shared<Theme>();
  theme->name = name;
  theme->ThemeObjects = {
      {SkinnerTypes::clouds1, Art("Themes/frost/cloud_1.png"), {}},
      {SkinnerTypes::clouds1, Art("Scenery/cloud_1.png"), {}},  // a second entry of a slot: never used
      {SkinnerTypes::enemy, Art("Themes/frost/walker_0.png"),
       {Art("Themes/frost/walker_0.png"), Art("Themes/frost/walker_1.png")}},
      {SkinnerTypes::EnemyFlyWorm, Art("Themes/frost/fly_head.png"),
       {Art("Themes/frost/fly_head.png"), Art("Themes/frost/fly_body.png")}},
  };
  return theme;
}

class ThemeManagerTest : public EngineTest {
 protected:
  // Instance is static and outlives a test, so it is cleared here; otherwise a manager left from
  // an earlier test could count as the first copy.
  void SetUp() override {
    EngineTest::SetUp();
    ThemeManager::Instance = nullptr;
  }
  // The theme is set after the component is added but before a frame runs, so it is in place for
  // the null check of the first frame and for markers created afterwards.
  ThemeManager& Manager(std::shared_ptr<const Theme> theme) {
    ThemeManager& m = scene().CreateObject("ThemeManager").AddComponent<ThemeManager>();
    m._currentTheme = std::move(theme);
    return m;
  }
  // A copy of a one-sprite template marked with `slot` (a flipbook too, when asked).
  GameObject& Marked(SkinnerTypes slot, bool flipbook = false) {
    // The Skinner goes on last, when the renderer and flipbook it dresses are already on the
    // object. A test that wants themed art must create its manager before calling this, because
    // dressing happens at the spawn.
    const Template t("marked", [slot, flipbook](GameObject& root) {
      SpriteRenderer& r = root.AddComponent<SpriteRenderer>(Art(kTemplateArt));
      r.sprite.pivot = {0.5f, 0};
      if (flipbook) root.AddComponent<SpriteFlipbook>().frames = {Art(kTemplateArt), Art("Scenery/cloud_1.png")};
      root.AddComponent<Skinner>(slot);
    });
    return *scene().Spawn(t, {}, Quat::Identity());
  }
};

TEST_F(ThemeManagerTest, LooksASlotUpInThemeOrder) {
  ThemeManager& m = Manager(TestTheme("test"));
  EXPECT_TRUE(m.GetSpriteForType(SkinnerTypes::clouds1).texture == Art("Themes/frost/cloud_1.png").texture)
      << "the first entry of a slot wins";
  // A look-up that finds nothing returns a sprite that tests false; the same holds below with no
  // theme at all.
  EXPECT_FALSE(m.GetSpriteForType(SkinnerTypes::mountain1)) << "a slot the theme leaves out has no sprite";
  m._currentTheme = nullptr;
  EXPECT_FALSE(m.GetSpriteForType(SkinnerTypes::clouds1));
}

TEST_F(ThemeManagerTest, WarnsBeforeItsFirstFrameWhenNoThemeIsSet) {
  Manager(nullptr);
  Frames(1);
  // Log::Last sees just the newest message, so this also needs the frame to log nothing after the
  // warning.
  EXPECT_EQ(Log::Last(), "Theme is null");
}

TEST_F(ThemeManagerTest, MarkersDressTheirRenderersWhenTheirObjectIsCreated) {
  Manager(TestTheme("test"));
  SpriteRenderer& cloud = *Marked(SkinnerTypes::clouds1).GetComponent<SpriteRenderer>();
  // No frame has run since the spawn, so the marker did its work during creation.
  EXPECT_TRUE(Shows(cloud, Art("Themes/frost/cloud_1.png")));
  // The template puts the pivot at the bottom edge, y = 0. The skinner swaps the art under it and
  // must not bring in another pivot, or the object would shift.
  EXPECT_EQ(cloud.sprite.pivot.y, 0) << "the themed art stands where the template's stood";

  // A slot missing from the theme keeps the template's art.
  EXPECT_TRUE(Shows(*Marked(SkinnerTypes::mountain1).GetComponent<SpriteRenderer>(), Art(kTemplateArt)));

  // A flipbook takes the theme's frames.
  GameObject& walker = Marked(SkinnerTypes::enemy, true);
  const SpriteFlipbook& book = *walker.GetComponent<SpriteFlipbook>();
  ASSERT_EQ(book.frames.size(), 2u);
  // The template's flipbook has two frames as well, so the size alone proves nothing; the texture
  // of the second frame shows that the list was replaced.
  EXPECT_TRUE(book.frames[1].texture == Art("Themes/frost/walker_1.png").texture);
  EXPECT_TRUE(Shows(*walker.GetComponent<SpriteRenderer>(), Art("Themes/frost/walker_0.png")));
}

TEST_F(ThemeManagerTest, AGroupSkinnerDressesItsTargetsInOrderCyclingThroughTheFrames) {
  Manager(TestTheme("test"));
  GameObject& root = scene().CreateObject("worm");
  std::vector<Ref<SpriteRenderer>> parts;
  for (int i = 0; i < 3; ++i)
    parts.push_back(scene().CreateObject("part", &root.transform()).AddComponent<SpriteRenderer>(Art(kTemplateArt)));
  // Three parts share two frames, so part i takes frame i % 2: head, body, head.
  root.AddComponent<BrickGroupSkinner>(SkinnerTypes::EnemyFlyWorm, parts);
  EXPECT_TRUE(Shows(*parts[0], Art("Themes/frost/fly_head.png")));
  EXPECT_TRUE(Shows(*parts[1], Art("Themes/frost/fly_body.png")));
  EXPECT_TRUE(Shows(*parts[2], Art("Themes/frost/fly_head.png")));
}

TEST_F(ThemeManagerTest, WithoutAManagerTheMarkersLeaveTheTemplateAlone) {
  EXPECT_TRUE(Shows(*Marked(SkinnerTypes::clouds1).GetComponent<SpriteRenderer>(), Art(kTemplateArt)));
}

TEST_F(ThemeManagerTest, TheFirstCopySurvivesSceneLoadsAndALaterCopyRemovesItself) {
  // Static, so the builder needs no capture and finds a live variable however long the registry
  // keeps it. Each load reads the value of that moment, which lets one registered scene ask for
  // different themes.
  static std::shared_ptr<const Theme> next;
  SceneRegistry::Register("themed", [](Scene& s) {
    s.CreateObject("ThemeManager").AddComponent<ThemeManager>()._currentTheme = next;
    s.CreateObject("level");
  });
  next = TestTheme("first");
  ASSERT_TRUE(engine->LoadFirstScene("themed"));
  ThemeManager* first = ThemeManager::Instance.get();
  ASSERT_NE(first, nullptr);

  next = TestTheme("second");  // the reload's scene asks for another theme: it is not used
  scene().LoadScene("themed");
  Frames(2);
  EXPECT_EQ(ThemeManager::Instance.get(), first);
  EXPECT_EQ(ThemeManager::Instance->_currentTheme->name, "first");
  int copies = 0;
  // A copy already marked for removal may still be in the list, so it is not counted.
  for (const auto& o : scene().objects()) copies += o->name() == "ThemeManager" && !o->pendingRemoval();
  EXPECT_EQ(copies, 1);
  EXPECT_NE(scene().Find("level"), nullptr);

  // Once the live copy is gone, the next scene's copy takes over.
  Component::Destroy(first->gameObject());
  // This frame completes the removal before the next load, so the new copy finds no live instance.
  // `next` still holds the second theme, which is how the takeover shows in the name.
  Frames(1);
  scene().LoadScene("themed");
  Frames(1);
  ASSERT_TRUE(ThemeManager::Instance);
  EXPECT_EQ(ThemeManager::Instance->_currentTheme->name, "second");
}
}  // namespace
