// Cost of the in-play HUD: drawing about 40 elements a frame, and the hit test a finger-down costs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace {
using namespace sky;

// Counts calls and draws nothing, so the numbers are the toolkit's own.
class NullGraphics : public Graphics {
 public:
  // Total over all iterations of a run; BM_DrawHud divides it by the iteration count.
  long calls = 0;
  void DrawSprite(const Sprite&, const Transform::Affine&, Color, bool, bool) override { ++calls; }
  void DrawTriangles(const std::vector<Vertex>&, const Texture*) override { ++calls; }
  void DrawSpriteScreen(const Sprite&, Rect, Color, Rect, float, bool) override { ++calls; }
  void FillRectScreen(Rect, Color) override { ++calls; }
  void DrawTrianglesScreen(const std::vector<Vertex>&, const Texture*) override { ++calls; }
  void DrawText(std::string_view, Vec2, float, Color, TextAlign, float, Color) override { ++calls; }
  // Takes each byte as half the text size wide, so no font is needed: "12345" at size 20 measures
  // 100 / 2 = 50 by 20.
  Vec2 MeasureText(std::string_view text, float size) override { return {size * 0.5f * float(text.size()), size}; }
  // Puts the world origin at the middle of a 720x1280 screen and turns y downwards, at 14.4 px per
  // unit: (10, 10) becomes (504, 496).
  Vec2 WorldToScreen(Vec2 w) const override { return {360 + w.x * 14.4f, 640 - w.y * 14.4f}; }
};

// Four panels under groups, each with five images, four labels and a button with a filled ring.
Canvas& BuildHud(Scene& scene) {
  GameObject& root = scene.CreateObject("hud");
  Canvas& canvas = root.AddComponent<Canvas>();
  for (int p = 0; p < 4; ++p) {
    GameObject& panel = scene.CreateObject("panel" + std::to_string(p), &root.transform());
    auto& prt = panel.AddComponent<RectTransform>();
    // Both anchors share one point, at 1/8, 3/8, 5/8 and 7/8 of the width for the four panels. On
    // a 720 px wide screen that is x = 90, 270, 450 and 630.
    prt.anchorMin = prt.anchorMax = {0.25f * float(p) + 0.125f, 0.5f};
    prt.sizeDelta = {160, 1000};
    panel.AddComponent<CanvasGroup>().alpha = 0.9f;
    panel.AddComponent<Image>();
    for (int i = 0; i < 9; ++i) {
      GameObject& e = scene.CreateObject(std::to_string(i), &panel.transform());
      auto& rt = e.AddComponent<RectTransform>();
      // Rows run from -400 to 400 in steps of 100. At 96 high they leave gaps of 4, so neighbours
      // do not overlap and a point hits one row at most.
      rt.anchoredPosition = {0, 100.f * float(i) - 400};
      rt.sizeDelta = {140, 96};
      if (i < 4) {
        e.AddComponent<Image>();
      } else if (i < 8) {
        e.AddComponent<Text>("12345");
      } else {
        Image& ring = e.AddComponent<Image>();
        // A fill of 0.6 leaves the ring part-way round, 216 of 360 degrees, so it is neither empty
        // nor a full image.
        ring.type = ImageType::Filled;
        ring.fillMethod = FillMethod::Radial360;
        ring.fillAmount = 0.6f;
        e.AddComponent<Button>();
      }
    }
  }
  return canvas;
}

void BM_DrawHud(benchmark::State& state) {
  Log::SetEcho(false);
  EngineConfig config;
  config.render = false;
  Engine engine(config);
  Canvas& canvas = BuildHud(engine.scene());
  NullGraphics g;
  // Calls the canvas directly instead of running engine frames, which keeps updates and physics
  // out of the timing.
  for (auto _ : state) canvas.DrawOverlay(g);
  state.counters["draws/frame"] = double(g.calls) / double(state.iterations());
}
BENCHMARK(BM_DrawHud)->MeasureProcessCPUTime();

void BM_FingerDownHitTest(benchmark::State& state) {
  Log::SetEcho(false);
  EngineConfig config;
  config.render = false;
  Engine engine(config);
  BuildHud(engine.scene());
  // The point is the middle of the last panel's button: x = 0.875 * 720 = 630, and y = 640 - 400 =
  // 240 for row 8. Changing the layout in BuildHud means moving this point too, or the test would
  // time a miss.
  for (auto _ : state) benchmark::DoNotOptimize(engine.ui().ButtonAt({630, 240}));
}
BENCHMARK(BM_FingerDownHitTest)->MeasureProcessCPUTime();

}  // namespace
