#pragma once
// A stage maker that spawns no floors of its own, holding small stand-in pools whose
// templates can be told apart by name, and a way to spawn a floor carrying a filler and
// collect what it placed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "scenes/SceneKit.h"
#include "stage/stageMaker.h"

// A bare template: an object with a name, nothing else.
inline sky::Template StandIn(const std::string& name) {
  return sky::Template(name, [](sky::GameObject&) {});
}

class FillerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene().Batch([&] {
      maker = &scene().CreateObject("stageMaker").AddComponent<stageMaker>();
      maker->floorMax = 0;  // the filler's floor is spawned by the test
      maker->npcHazards = {StandIn("gn0"), StandIn("gn1")};
      maker->aerialNpcHazards = {StandIn("an0"), StandIn("an1")};
      maker->groundHazards = {StandIn("gh0"), StandIn("gh1")};
      maker->airHazards = {StandIn("ah0"), StandIn("ah1")};
      maker->coinBunch = StandIn("coinBunch");
    });
  }

  // What one floor's filler placed: the free objects spawned in its first frame, in order.
  struct Placed {
    std::string name;
    sky::Vec3 position;
  };
  std::vector<Placed> Fill(const sky::Template& floor, uint64_t seed) {
    sky::Random::Seed(seed);
    sky::GameObject* f = scene().Spawn(floor, {0, 0, 0}, sky::Quat::Identity());
    const size_t before = scene().objects().size();
    Frames(1);
    std::vector<Placed> out;
    for (size_t i = before; i < scene().objects().size(); ++i) {
      const sky::GameObject& o = *scene().objects()[i];
      if (!o.transform().parent()) out.push_back({o.name(), o.transform().position()});
    }
    if (f) sky::Component::Destroy(*f);
    for (size_t i = before; i < scene().objects().size(); ++i)
      if (!scene().objects()[i]->transform().parent()) sky::Component::Destroy(*scene().objects()[i]);
    Frames(1);
    return out;
  }
  static std::map<char, int> Kinds(const std::vector<Placed>& placed) {
    std::map<char, int> kinds;  // 'g' ground enemy, 'h' ground hazard, 'a' flyer, 'x' aerial hazard, 'c' coins
    for (const Placed& p : placed) {
      if (p.name.rfind("gn", 0) == 0) ++kinds['g'];
      if (p.name.rfind("gh", 0) == 0) ++kinds['h'];
      if (p.name.rfind("an", 0) == 0) ++kinds['a'];
      if (p.name.rfind("ah", 0) == 0) ++kinds['x'];
      if (p.name == "coinBunch") ++kinds['c'];
    }
    return kinds;
  }

  stageMaker* maker = nullptr;
};
