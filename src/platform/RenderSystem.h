#pragma once
// RenderSystem: draws the frame (placeholder until the SDL renderer lands).
#include <string>

#include "platform/Vec2.h"

namespace sky {

class RenderSystem {
 public:
  struct Config {
    bool window = false;     // a real window (else an off-screen software target)
    int width = 720;         // logical screen size
    int height = 1280;
    std::string title = "Skyclimb";
  };
  RenderSystem();
  ~RenderSystem();
  static RenderSystem* current();
  bool Init(const Config& config);
  // Draws the world through the main camera, then the UI, into the back buffer.
  void DrawFrame();
  // Shows the back buffer in the window.
  void Present();
  // Writes the last drawn frame as a PNG; false (and a log line) on failure.
  bool SaveScreenshot(const std::string& path);
  // Window position in [0, 1] (as touch events give it) to logical screen pixels.
  Vec2 NormalizedToLogical(Vec2 normalized) const;
};

}  // namespace sky
