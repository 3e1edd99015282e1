// The two celebrations (a bought character, a delivered coin pack) shower confetti and
// sparkles in the game's colours, not thin grey lines that read as a fault of the picture.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/effects/Confetti.h"
#include "platform/render/RecordingGraphics.h"
#include "platform/ui/Canvas.h"
#include "scenes/FrontEndParts.h"
#include "scenes/ServicePanels.h"

using namespace sky;
using skytest::DrawCall;
using skytest::RecordingGraphics;

namespace {

class CelebrationsLookTest : public EngineTest {};

TEST_F(CelebrationsLookTest, BothCelebrationsShowerColouredConfettiAndNoLines) {
  for (const Template& celebration : {frontend::UnlockCelebration(), servicepanels::PurchaseCelebration()}) {
    SCOPED_TRACE(celebration.name());
    GameObject* root = Component::Instantiate(celebration);
    ASSERT_NE(root, nullptr);
    Frames(45);
    EXPECT_NE(root->GetComponentInChildren<Confetti>(), nullptr);
    RecordingGraphics g;
    for (Canvas* c : Canvas::ScreenCanvasesTopFirst()) c->DrawOverlay(g);
    std::set<std::tuple<int, int, int>> hues;
    for (const DrawCall& d : g.calls) {
      if (d.kind != DrawCall::Kind::FillRect && d.kind != DrawCall::Kind::SpriteScreen) continue;
      EXPECT_FALSE(d.dest.w <= 12 && d.dest.h >= 100) << "a thin line " << d.dest.w << "x" << d.dest.h;
      if (d.kind == DrawCall::Kind::FillRect && d.dest.w <= 32 && d.dest.h <= 32)
        hues.insert({int(d.color.r * 8), int(d.color.g * 8), int(d.color.b * 8)});
    }
    EXPECT_GE(hues.size(), 4u) << "confetti in the game's colours";
    Component::Destroy(*root);
    Frames(1);
  }
}

}  // namespace
