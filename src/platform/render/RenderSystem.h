#pragma once
// RenderSystem: draws each frame onto the 720x1280 logical screen: the world's drawables
// (DrawList, through Camera::main()), then the screen overlays (the UI). The frame is always
// drawn at the logical size; a window shows it letterboxed (see Letterbox), scaled
// nearest-neighbour to whatever size the window has.
//
// Without a window the frame goes to an off-screen software target, which needs no display
// (tests, headless runs, captures). With a window and a GPU it is drawn by the accelerated
// renderer into a target texture (paced by vsync where the display gives it). Where there is
// no GPU, or the only OpenGL is a software rasteriser, SDL's software renderer draws it and
// Present copies it into the window's surface: cheaper in CPU, memory and start-up time. A
// window at least the logical size both ways has the frame drawn straight into its surface
// instead, at the letterbox's top left, and Present stretches it there in place.
// SDL_RENDER_DRIVER ("software", "opengl", ...) overrides the choice.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/render/Letterbox.h"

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

  // The renderer made last and still alive, or nullptr: set by the constructor, cleared by
  // the destructor. Global for the one reader outside the engine with no engine in hand, the
  // native services' screenshot (the screen belongs to the app, not to a scene).
  static RenderSystem* current();
  // Opens the window (or the off-screen target); false and one log line on failure.
  bool Init(const Config& config);
  bool ready() const;
  bool windowed() const;
  // Draws the world through the main camera, then the UI, into the back buffer.
  void DrawFrame();
  // Shows the drawn frame in the window, letterboxed (nothing off-screen).
  void Present();
  // Whether Present claims to wait for the display's refresh (else the caller paces the frames).
  bool vsync() const;
  // The refresh rate of the window's display (Hz), 0 when unknown.
  int displayRefreshRate() const;
  // The SDL render driver in use ("software", "opengl", ...); empty before Init.
  const std::string& driver() const;
  // Writes the last drawn frame as a PNG; false (and a log line) on failure. Call it after
  // DrawFrame and before Present.
  bool SaveScreenshot(const std::string& path);
  // The last drawn frame's pixels (0xRRGGBBAA, at the logical size with or without a
  // window); nullptr when nothing can be read.
  std::shared_ptr<Texture> Capture();
  // One pixel of the last drawn frame (0xRRGGBBAA, logical pixels); 0 when it cannot be read.
  uint32_t PixelAt(int x, int y);
  // Where the logical screen sits in the window now (off-screen: the whole target).
  Letterbox letterbox() const;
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
