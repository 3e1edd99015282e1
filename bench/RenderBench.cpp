// Cost of one 720x1280 frame of 300 turned 64x64 sprites: off-screen on the software
// renderer (headless runs, captures), and in a window on the renderer the game picks and on
// OpenGL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

std::shared_ptr<sky::Texture> Checker() {
  std::vector<uint32_t> px(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) px[size_t(y * 64 + x)] = ((x / 8 + y / 8) % 2) ? 0xe0a030ffu : 0x40306080u;
  return sky::Texture::FromPixels(64, 64, std::move(px));
}

// 300 sprites spread over the view, each turned by its own angle; 64 art px at 4 logical
// px per art px would fill the screen, so they are drawn at 64 logical px (ppu 14.4).
void Populate(sky::Scene& scene) {
  sky::GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag(sky::Tags::MainCamera);
  cam.AddComponent<sky::Camera>();
  auto tex = Checker();
  for (int i = 0; i < 300; ++i) {
    sky::GameObject& o = scene.CreateObject("sprite");
    o.transform().SetPosition({float(i % 15) * 3.3f - 23.f, float(i / 15) * 4.2f - 40.f, 0});
    o.transform().SetLocalRotationZ(float(i * 37 % 360) + 1.f);
    o.AddComponent<sky::SpriteRenderer>(sky::Sprite::Whole(tex, 14.4f));
  }
}

void BM_FrameOffscreenSoftware(benchmark::State& state) {
  sky::Log::SetEcho(false);
  sky::EngineConfig config;
  config.render = true;
  sky::Engine engine(config);
  if (!engine.renderer()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  Populate(engine.scene());
  for (auto _ : state) engine.renderer()->DrawFrame();
}
BENCHMARK(BM_FrameOffscreenSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The windowed frame with the renderer the game picks (SDL's software renderer where there
// is no GPU), or with `driver` forced. CPU time counts every thread of the process (an
// OpenGL software rasteriser draws on threads of its own).
void FrameInWindow(benchmark::State& state, const char* driver) {
  sky::Log::SetEcho(false);
  const char* video = std::getenv("SDL_VIDEODRIVER");
  if (video && std::string(video) == "dummy") {
    state.SkipWithError("no display (dummy video driver)");
    return;
  }
  // Measure the drawing, not the wait for the display's refresh.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver ? driver : "");
  sky::EngineConfig config;
  config.window = true;
  {
    sky::Engine engine(config);
    if (!engine.renderer()) {
      state.SkipWithError("no display");
    } else {
      Populate(engine.scene());
      state.SetLabel(engine.renderer()->driver());
      for (auto _ : state) {
        engine.renderer()->DrawFrame();
        engine.renderer()->Present();
      }
    }
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
}

void BM_FrameWindow(benchmark::State& state) { FrameInWindow(state, nullptr); }
BENCHMARK(BM_FrameWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FrameWindowOpenGL(benchmark::State& state) { FrameInWindow(state, "opengl"); }
BENCHMARK(BM_FrameWindowOpenGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
