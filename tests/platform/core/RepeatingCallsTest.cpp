#include <vector>

#include "EngineFixture.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RepeatingCalls.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
class Fader : public Component {
 public:
  float alpha = 0;
  std::vector<long> frames;
  void Awake() override { BindMessage("FadeIn", [this] { FadeIn(); }); }
  void FadeIn() {
    frames.push_back(Time::frameCount());
    alpha += 0.25f;
    if (alpha >= 1) CancelInvoke("FadeIn");  // the last step cancels its own call
  }
};
}  // namespace

using RepeatingCallsTest = EngineTest;

TEST_F(RepeatingCallsTest, RepeatsOnScheduleUntilItsLastStepCancelsIt) {
  Fader& f = scene().CreateObject("o").AddComponent<Fader>();
  f.InvokeRepeating("FadeIn", 0.01f, 0.1f);  // by name: the bound method
  Frames(60);
  // First at 0.01 s (frame 1), then every 0.1 s: frames 1, 7, 13, 19 (0.31 s).
  EXPECT_EQ(f.frames, (std::vector<long>{1, 7, 13, 19}));
  EXPECT_FLOAT_EQ(f.alpha, 1.f);
  EXPECT_FALSE(f.IsInvoking("FadeIn"));
  EXPECT_EQ(engine->calls().count(), 0);
}

TEST_F(RepeatingCallsTest, CancelByNameLeavesOthersAndDiesWithOwner) {
  GameObject& o = scene().CreateObject("o");
  Fader& f = o.AddComponent<Fader>();
  int a = 0, b = 0;
  f.InvokeRepeating("a", [&] { ++a; }, 0, 0.02f);
  f.InvokeRepeating("b", [&] { ++b; }, 0, 0.02f);
  Frames(3);
  f.CancelInvoke("a");
  Frames(3);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);
  scene().Destroy(o);
  Frames(1);
  EXPECT_EQ(engine->calls().count(), 0);
}

TEST_F(RepeatingCallsTest, OneOffFiresOnceAfterItsDelay) {
  Fader& f = scene().CreateObject("o").AddComponent<Fader>();
  int n = 0;
  f.Invoke("once", [&] { ++n; }, 0.1f);
  Frames(5);
  EXPECT_EQ(n, 0);
  Frames(10);
  EXPECT_EQ(n, 1);
}
