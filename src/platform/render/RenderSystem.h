#pragma once
// RenderSystem: draws each frame onto the 720x1280 logical screen: the world's drawables
// (DrawList, through Camera::main()), then the screen overlays (the UI). With a window it
// draws through the default accelerated renderer, letterboxed and scaled nearest-neighbour
// to whatever size the window has; without one it draws into an off-screen software target
// of the logical size, which needs no display (tests, headless runs, captures).
#include <memory>
#include <string>

#include "platform/math/Vec2.h"

namespace sky {

class FontCache;
class Graphics;
class Texture;
class TextureUploader;

class RenderSystem {
 public:
  struct Config {
    bool window = false;     // a real window (else an off-screen software target)
    int width = 720;         // logical screen size (the camera maths assume 720x1280)
    int height = 1280;
    std::string title = "Skyclimb";
  };
  RenderSystem();
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The renderer made last and still alive, or nullptr.
  static RenderSystem* current();
  // Opens the window (or the off-screen target); false and one log line on failure.
  bool Init(const Config& config);
  bool ready() const;
  bool windowed() const;
  // Draws the world through the main camera, then the UI, into the back buffer.
  void DrawFrame();
  // Shows the back buffer in the window (nothing off-screen).
  void Present();
  // Writes the last drawn frame as a PNG; false (and a log line) on failure. Call it after
  // DrawFrame and before Present.
  bool SaveScreenshot(const std::string& path);
  // The last drawn frame's pixels (0xRRGGBBAA, 720x1280 off-screen; the letterboxed area at
  // window resolution with a window); nullptr when nothing can be read.
  std::shared_ptr<Texture> Capture();
  // Window position in [0, 1] (as touch events give it) to logical screen pixels.
  Vec2 NormalizedToLogical(Vec2 normalized) const;

  // What DrawFrame draws with (valid after a successful Init).
  Graphics& graphics();
  FontCache& fonts();
  TextureUploader& textures();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
