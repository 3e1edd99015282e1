/*
 * Checks that SceneArrivals passes each object of a scene to a callback once, in scene order, and
 * begins again when given another scene. Each test keeps one SceneArrivals across several looks
 * and collects the names it reports, emptying the list before each look.
 */
#include "platform/core/SceneArrivals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Component.h"

using namespace sky;

using SceneArrivalsTest = EngineTest;

TEST_F(SceneArrivalsTest, EachObjectArrivesOnceInSceneOrderAndRemovedOnesNever) {
  SceneArrivals arrivals;
  std::vector<std::string> seen;
  const auto look = [&] {
    seen.clear();
    arrivals.ForEachNew(scene(), [&](const GameObject& o) { seen.push_back(o.name()); });
  };
  GameObject& a = scene().CreateObject("a");
  scene().CreateObject("b", &a.transform());
  look();
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  look();
  EXPECT_TRUE(seen.empty());
  // One removed and one made in the same frame: the count stays, the newcomer still arrives.
  Component::Destroy(a);
  // The removal waits for the end of a frame, so a is gone before c and d are made.
  Frames(1);
  scene().CreateObject("c");
  scene().CreateObject("d");
  Frames(1);
  look();
  EXPECT_EQ(seen, (std::vector<std::string>{"c", "d"}));
  // A new engine's scene: its objects arrive like any others.
  engine.reset();
  EngineConfig config;
  config.render = false;
  engine = std::make_unique<Engine>(config);
  scene().CreateObject("e");
  // The tracker is the one that followed the old engine's scene; what it remembers from there must
  // not hide e.
  look();
  EXPECT_EQ(seen, (std::vector<std::string>{"e"}));
}

TEST_F(SceneArrivalsTest, AskedAboutAnotherSceneItStartsOverWithThatOnesObjects) {
  Scene other;
  other.CreateObject("early");  // made before this scene's newest object
  scene().CreateObject("here");
  SceneArrivals arrivals;
  std::vector<std::string> seen;
  const auto look = [&](const Scene& s) {
    seen.clear();
    return arrivals.ForEachNew(s, [&](const GameObject& o) { seen.push_back(o.name()); });
  };
  EXPECT_TRUE(look(scene()));
  EXPECT_EQ(seen, (std::vector<std::string>{"here"}));
  // The result tells whether this look found anything new.
  EXPECT_FALSE(look(scene()));
  // "early" is older than "here", which was already seen, so remembering only the newest object
  // across scenes would miss it.
  EXPECT_TRUE(look(other));
  EXPECT_EQ(seen, (std::vector<std::string>{"early"}));
}
