// The two celebrations (a bought character, a delivered coin pack) shower confetti and
// sparkles in the game's colours, not thin grey lines that read as a fault of the picture.
#include <gtest/gtest.h>

#include <cmath>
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

// Relative luminance of an sRGB colour.
float Luminance(Color c) {
  const auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// A celebration has the screen to itself: the panel it came from cannot be read through its
// veil, so no text behind it comes between its own (a pack's "+500" over the store's "900
// coins"). The front end's light ink through the veil, against the veil alone.
TEST_F(CelebrationsLookTest, NothingBehindACelebrationCanBeReadThroughIt) {
  const Color ink = Color::Hex(0xfff4d6);
  for (const Template& celebration : {frontend::UnlockCelebration(), servicepanels::PurchaseCelebration()}) {
    SCOPED_TRACE(celebration.name());
    GameObject* root = Component::Instantiate(celebration);
    ASSERT_NE(root, nullptr);
    Frames(90);  // faded in
    RecordingGraphics g;
    for (Canvas* c : Canvas::ScreenCanvasesTopFirst()) c->DrawOverlay(g);
    const DrawCall* veil = nullptr;
    for (const DrawCall& d : g.calls)
      if (!veil && (d.kind == DrawCall::Kind::FillRect || d.kind == DrawCall::Kind::SpriteScreen) &&
          d.dest.w >= 720 && d.dest.h >= 1280)
        veil = &d;
    ASSERT_NE(veil, nullptr) << "a veil over the whole screen";
    const float a = veil->color.a;
    const Color through{ink.r * (1 - a) + veil->color.r * a, ink.g * (1 - a) + veil->color.g * a,
                        ink.b * (1 - a) + veil->color.b * a, 1};
    EXPECT_LE((Luminance(through) + 0.05f) / (Luminance(veil->color) + 0.05f), 1.15f) << "veil alpha " << a;
    Component::Destroy(*root);
    Frames(1);
  }
}

}  // namespace
