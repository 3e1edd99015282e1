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
  RepeatingCall fadeIn;
  void FadeIn() {
    frames.push_back(Time::frameCount());
    alpha += 0.25f;
    if (alpha >= 1) fadeIn.Cancel();  // the last step cancels its own call
  }
};
}  // namespace

using RepeatingCallsTest = EngineTest;

TEST_F(RepeatingCallsTest, RepeatsOnScheduleUntilItsLastStepCancelsIt) {
  Fader& f = scene().CreateObject("o").AddComponent<Fader>();
  f.fadeIn = f.InvokeRepeating("FadeIn", [&f] { f.FadeIn(); }, 0.01f, 0.1f);
  EXPECT_EQ(f.fadeIn.label(), "FadeIn");
  EXPECT_TRUE(f.fadeIn.pending());
  Frames(60);
  // First at 0.01 s (frame 1), then every 0.1 s: frames 1, 7, 13, 19 (0.31 s).
  EXPECT_EQ(f.frames, (std::vector<long>{1, 7, 13, 19}));
  EXPECT_FLOAT_EQ(f.alpha, 1.f);
  EXPECT_FALSE(f.fadeIn.pending());
  EXPECT_EQ(engine->calls().count(), 0);
}

TEST_F(RepeatingCallsTest, HandleCancelsOnlyItsOwnCallAndAllDieWithOwner) {
  GameObject& o = scene().CreateObject("o");
  Fader& f = o.AddComponent<Fader>();
  int a = 0, b = 0;
  // Two calls under one label: the handle, not the label, says which one stops.
  RepeatingCall first = f.InvokeRepeating("Tick", [&] { ++a; }, 0, 0.02f);
  RepeatingCall second = f.InvokeRepeating("Tick", [&] { ++b; }, 0, 0.02f);
  Frames(3);
  first.Cancel();
  first.Cancel();  // twice is harmless
  Frames(3);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);
  EXPECT_FALSE(first.pending());
  EXPECT_TRUE(second.pending());
  RepeatingCall().Cancel();  // an empty handle does nothing
  EXPECT_EQ(engine->calls().count(), 1);
  scene().Destroy(o);
  Frames(1);
  EXPECT_FALSE(second.pending());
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
