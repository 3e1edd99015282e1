/*
 * Tests how a component keeps itself the single live copy through a shared static handle. Manager
 * calls Singleton::Claim in Awake and Singleton::Release in OnDestroy, and woke goes up just for a
 * copy whose claim succeeded. Make creates an object with a Manager, so each call is one attempt
 * to claim the handle.
 */
#include "platform/core/Singleton.h"

#include "EngineFixture.h"
#include "platform/core/GameObject.h"

using namespace sky;

namespace {
// A manager following the singleton rule; `woke` counts the copies that went on past the rule.
class Manager : public Component {
 public:
  static Ref<Manager> instance;
  static int woke;
  void Awake() override {
    if (!Singleton::Claim(instance, *this)) return;
    ++woke;
  }
  void OnDestroy() override { Singleton::Release(instance, *this); }
};
Ref<Manager> Manager::instance;
int Manager::woke = 0;

class SingletonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Statics outlive the scene of a test, so a claim or count left by an earlier test would spoil
    // the next one.
    Manager::instance = nullptr;
    Manager::woke = 0;
  }
  Manager& Make(const char* name) { return scene().CreateObject(name).AddComponent<Manager>(); }
};

TEST_F(SingletonTest, TheFirstCopyWinsAndALaterOneRemovesItsObjectWithoutGoingOn) {
  Manager& first = Make("first");
  Make("second");
  EXPECT_EQ(Manager::instance.get(), &first);
  EXPECT_EQ(Manager::woke, 1);
  Frames(1);
  EXPECT_EQ(scene().Find("second"), nullptr);
  EXPECT_NE(scene().Find("first"), nullptr);
  EXPECT_EQ(Manager::instance.get(), &first);  // the duplicate's removal leaves the handle alone
}

TEST_F(SingletonTest, TheHandleIsClearedWhenTheLiveCopyGoesAndTheNextCopyTakesOver) {
  Manager& first = Make("first");
  Component::Destroy(first.gameObject());
  // The handle is checked after a frame, once the destroyed object has run OnDestroy.
  Frames(1);
  EXPECT_FALSE(Manager::instance);
  Manager& next = Make("next");
  EXPECT_EQ(Manager::instance.get(), &next);
  EXPECT_EQ(Manager::woke, 2);
}

}  // namespace
