/*
 * Plays score texts on a small canvas rig and checks the text, its place, its opacity and how many
 * sequences still run on the canvas. The fixture builds the rig and runs one frame before each
 * test body. A test then calls SetFCT, steps 1/60 s frames and reads the result, so every expected
 * value follows from the frames counted since the call.
 */
#include "presentation/FCTCanvas.h"

#include "EngineFixture.h"
#include "FloatingTextRig.h"
#include "platform/app/Engine.h"
#include "platform/core/SequenceRunner.h"

using namespace sky;

namespace {

class FCTCanvasTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fct = &BuildFloatingTextRig(scene());
    Frames(1);  // scores arrive inside running frames, with a frame duration of 1/60 s
  }
  float alpha() const { return fct->fctTextGroup->alpha; }
  Vec2 at() const { return fct->fctTextTransform->anchoredPosition; }
  int running() { return engine->sequences().countOf(*fct); }

  FCTCanvas* fct = nullptr;
};

TEST_F(FCTCanvasTest, OneScoreShowsPlusThePointsAtThePlayerThenRisesAndFadesInTwoSeconds) {
  fct->SetFCT({3, 42, 0}, 10);
  EXPECT_EQ(fct->fctText->text, "+10");
  EXPECT_FLOAT_EQ(fct->transform().position().x, 3.f);
  EXPECT_FLOAT_EQ(fct->transform().position().y, 42.f);
  // The first fade step runs at once.
  EXPECT_NEAR(alpha(), 1.f, 0.01f);
  EXPECT_NEAR(at().x, 0.f, 1e-6f);
  EXPECT_NEAR(at().y, 1.f, 0.1f);

  Frames(60);
  EXPECT_NEAR(alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(at().y, 6.f, 0.1f);  // 5 units a second
  EXPECT_NEAR(at().x, 0.f, 1e-6f);
  EXPECT_EQ(running(), 1);

  // 115 frames are about 1.92 s, so a little opacity is left; six more pass the two-second mark.
  Frames(55);
  EXPECT_GT(alpha(), 0.f);
  EXPECT_EQ(running(), 1);
  Frames(6);
  EXPECT_LE(alpha(), 0.f);
  EXPECT_NEAR(at().y, 11.f, 0.15f);
  EXPECT_EQ(running(), 0);
}

TEST_F(FCTCanvasTest, AScoreHalfASecondLaterRestartsTheTextAndBothAnimationsEndTogetherASecondOnward) {
  fct->SetFCT({0, 10, 0}, 10);
  Frames(30);
  EXPECT_NEAR(alpha(), 0.75f, 0.02f);

  fct->SetFCT({1, 12, 0}, 20);
  EXPECT_EQ(fct->fctText->text, "+20");
  EXPECT_FLOAT_EQ(fct->transform().position().y, 12.f);
  EXPECT_NEAR(alpha(), 1.f, 0.01f);
  EXPECT_NEAR(at().y, 1.f, 0.1f);
  EXPECT_EQ(running(), 2);  // the first one goes on

  // Both fade and lift the one text: twice as fast.
  Frames(30);
  // Two fades take 2 * 0.5 * 0.5 s = 0.5 off the opacity, and two lifts add 2 * 5 * 0.5 s = 5
  // units to the starting 1.
  EXPECT_NEAR(alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(at().y, 6.f, 0.1f);
  Frames(25);
  EXPECT_GT(alpha(), 0.f);
  EXPECT_EQ(running(), 2);
  Frames(7);
  EXPECT_LE(alpha(), 0.f);
  EXPECT_EQ(running(), 0);
}

TEST_F(FCTCanvasTest, TheAnimationEndsWithTheCanvas) {
  fct->SetFCT({0, 0, 0}, 1);
  Component::Destroy(fct->gameObject());
  Frames(2);
  // The count covers the whole engine, since countOf would need the canvas just destroyed.
  EXPECT_EQ(engine->sequences().count(), 0);
}

}  // namespace
