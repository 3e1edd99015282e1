// The shipped themes and the game scene's backdrop: every theme file parses and dresses every
// slot the templates mark, with art of the same size as the template's (so tiles still join
// and pivots still fit); a broken file says why; the start-up pick; and the scene itself,
// dressed in the picked theme from its first floors, keeping it through a reload.
#include "scenes/SceneryThemes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/Skinner.h"
#include "presentation/ThemeManager.h"
#include "presentation/baseSkinner.h"
#include "scenes/ClimbFloorTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/FloorTemplates.h"
#include "scenes/Scenery.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {
// Collects slots from both component kinds, since a Skinner names its slot in skinType and a
// baseSkinner in TargetType; the set folds a slot used by many objects into one entry.
std::set<SkinnerTypes> MarkedSlots(const GameObject& root) {
  std::set<SkinnerTypes> slots;
  for (const Skinner* s : root.GetComponentsInChildren<Skinner>(true)) slots.insert(s->skinType);
  for (const baseSkinner* s : root.GetComponentsInChildren<baseSkinner>(true)) slots.insert(s->TargetType);
  return slots;
}

using ShippedThemesTest = EngineTest;

// Works in two passes: first the union of all slots that the templates and the backdrop mark, then
// each theme is looked up slot by slot and measured against the first theme in the list.
TEST_F(ShippedThemesTest, EveryThemeDressesEveryMarkedSlotWithArtOfTheTemplatesSize) {
  // What the templates and the backdrop mark.
  std::vector<Template> all = {floors::Plain(),     floors::Long(),             floors::LongBreakables(),
                               floors::LongSpiky(), floors::LongDonkeyCannon(), floors::LongWater()};
  for (const Template& t : floors::Tutorials()) all.push_back(t);
  for (const Template& t : floors::BonusRooms()) all.push_back(t);
  for (const Template& t : enemies::Templates()) all.push_back(t);
  std::set<SkinnerTypes> marked;
  // merge moves over only the slots not yet in the set; the repeats stay behind in the temporary
  // and go with it.
  for (const Template& t : all) marked.merge(MarkedSlots(*scene().Spawn(t, {0, 0, 0}, Quat::Identity())));
  // The backdrop is not a template, so it is built onto an object of its own for its slots to be
  // counted too.
  GameObject& camera = scene().CreateObject("camera");
  scenery::Build(camera, 1, 0);
  marked.merge(MarkedSlots(camera));
  // Without a floor on the count, an empty set would let the loops below pass having compared
  // nothing.
  EXPECT_GE(marked.size(), 20u);

  // Filled on the first turn of the loop, so the first theme is compared with itself and for it
  // only the presence of each slot is really tested.
  std::shared_ptr<const Theme> meadow;
  for (const std::string& name : scenery::ThemeNames()) {
    SCOPED_TRACE(name);
    const std::shared_ptr<const Theme> theme = scenery::LoadTheme(name);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->name, name);
    EXPECT_GE(theme->sky.stops.size(), 3u) << "the sky changes on the way up";
    if (!meadow) meadow = theme;  // the template art's own theme comes first
    for (SkinnerTypes slot : marked) {
      SCOPED_TRACE(std::string(skinnerTypes::Name(slot)));
      const ThemeObject* entry = nullptr;
      const ThemeObject* own = nullptr;
      // Keeps the first entry found for the slot: once entry is set, later entries of the same
      // type no longer replace it.
      for (const ThemeObject& o : theme->ThemeObjects) entry = entry ? entry : o.SkinType == slot ? &o : nullptr;
      for (const ThemeObject& o : meadow->ThemeObjects) own = own ? own : o.SkinType == slot ? &o : nullptr;
      ASSERT_NE(entry, nullptr);
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(entry->Sprite.worldSize(), own->Sprite.worldSize());
      // The frame counts have to agree before the loop below, which uses one index for both lists
      // and would otherwise read past the end of the shorter one.
      ASSERT_EQ(entry->Frames.size(), own->Frames.size());
      for (size_t f = 0; f < entry->Frames.size(); ++f) EXPECT_EQ(entry->Frames[f].worldSize(), own->Frames[f].worldSize());
    }
  }
}

// Each text is broken in one way, and its reason is a piece of the message the parser has to give;
// the last text is accepted, to show that a slot name the game does not know is no error.
TEST(SceneryThemesTest, ABrokenThemeFileSaysWhatIsWrong) {
  // A sky that passes, with its five strips, so that the cases using it are decided by their
  // ThemeObjects alone.
  const std::string sky = R"("sky": [{"floor": 0, "strips": ["#000000", "#111111", "#222222", "#333333", "#444444"]}])";
  struct Case {
    std::string text;
    std::string reason;  // "" when the file is a theme
  } cases[] = {
      {"{", "parse"},
      {R"({"name": "t", "ThemeObjects": []})", "sky"},
      {R"({"name": "t", "sky": [{"floor": 0, "strips": ["#000000"]}], "ThemeObjects": []})", "5 strips"},
      {R"({"name": "t", "sky": [{"floor": 0, "strips": ["#00000", "#1", "#2", "#3", "#4"]}], "ThemeObjects": []})",
       "#rrggbb"},
      {R"({"name": "t", "sky": [{"floor": 9, "strips": ["#000000", "#111111", "#222222", "#333333", "#444444"]},
                                {"floor": 3, "strips": ["#000000", "#111111", "#222222", "#333333", "#444444"]}],
           "ThemeObjects": []})",
       "rise"},
      {R"({"name": "t", )" + sky + R"(, "ThemeObjects": [{"SkinType": "brick"}]})", "no Sprite"},
      {R"({"name": "t", )" + sky + R"(, "ThemeObjects": [{"SkinType": "dragon", "Sprite": "Stage/spikes.png"}]})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::optional<Theme> theme = scenery::ParseTheme(c.text, &error);
    // An empty reason needs its own branch: find matches an empty string in any text, so the check
    // on the message could never fail.
    if (c.reason.empty()) {
      ASSERT_TRUE(theme) << error;
      EXPECT_TRUE(theme->ThemeObjects.empty()) << "an unknown slot is left out";
    } else {
      EXPECT_FALSE(theme);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

// Neighbouring seeds alternate between the two names: 1 and 3 give meadow, 2 gives frost, and 0
// falls in with the even seeds.
TEST(SceneryThemesTest, TheSeedPicksTheThemeStartingWithTheFirstForSeedOne) {
  EXPECT_EQ(scenery::ThemeForSeed(1), "meadow");
  EXPECT_EQ(scenery::ThemeForSeed(2), "frost");
  EXPECT_EQ(scenery::ThemeForSeed(3), "meadow");
  EXPECT_EQ(scenery::ThemeForSeed(0), "frost");
}

// Runs the real scene without a window, counts the platform tiles by texture, then loads the scene
// again and counts once more.
TEST(SceneryThemesTest, TheGameSceneIsDressedInTheSeedsThemeAndKeepsItThroughAReload) {
  Log::SetEcho(false);
  RegisterScenes();
  EngineConfig config;
  config.headless = true;
  config.render = false;
  // Seed 2 picks frost, which is not the first theme, so tiles left in the template's own art
  // would show up in the count.
  config.seed = 2;
  auto engine = std::make_unique<Engine>(config);
  ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
  engine->RunFrames(30);
  ASSERT_TRUE(ThemeManager::Instance);
  ThemeManager* manager = ThemeManager::Instance.get();
  EXPECT_EQ(manager->_currentTheme->name, "frost");
  // Sorts each platform tile's renderer by whether its texture is the one the manager gives for
  // platforms. A missing renderer or an empty texture counts as meadow, so meadow at 0 means that
  // no tile was left undressed. The manager is read anew on each call, which lets the same lambda
  // serve after the reload.
  const auto frostTiles = [&engine] {
    int frost = 0, meadow = 0;
    for (const baseSkinner* s : engine->scene().FindObjectsOfType<baseSkinner>())
      if (s->TargetType == SkinnerTypes::platform)
        for (const Ref<SpriteRenderer>& r : s->_targets)
          (r && r->sprite.texture && r->sprite.texture == ThemeManager::Instance->GetSpriteForType(SkinnerTypes::platform).texture ? frost : meadow)++;
    return std::pair{frost, meadow};
  };
  auto [frost, meadow] = frostTiles();
  EXPECT_GT(frost, 0);
  EXPECT_EQ(meadow, 0);
  // The backdrop, built with the manager in the same scene build, is dressed too.
  int farClouds = 0;
  // The count of far clouds guards the texture check inside the loop, which would pass unseen if
  // the scene held none.
  for (const Skinner* s : engine->scene().FindObjectsOfType<Skinner>())
    if (s->skinType == SkinnerTypes::clouds3) {
      ++farClouds;
      EXPECT_TRUE(s->gameObject().GetComponent<SpriteRenderer>()->sprite.texture ==
                  manager->GetSpriteForType(SkinnerTypes::clouds3).texture);
    }
  EXPECT_GT(farClouds, 0);

  engine->scene().LoadScene("levelScene");
  engine->RunFrames(30);
  // The same address as before the reload shows that the manager outlived the scene it was built
  // in, and its picked theme with it.
  EXPECT_EQ(ThemeManager::Instance.get(), manager);
  // The tiles counted now are those of the reloaded scene, written into the same two variables.
  std::tie(frost, meadow) = frostTiles();
  EXPECT_GT(frost, 0);
  EXPECT_EQ(meadow, 0);
  // The engine is torn down while the echo is still off, so what it logs on closing stays quiet as
  // well.
  engine.reset();
  Log::SetEcho(true);
}
}  // namespace
