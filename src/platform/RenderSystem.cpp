/*
 * Tracks the current renderer and converts touch positions; drawing does nothing and a screenshot
 * reports false.
 */
#include "platform/RenderSystem.h"

namespace sky {
namespace {
RenderSystem* gCurrent = nullptr;
}
RenderSystem::RenderSystem() { gCurrent = this; }
RenderSystem::~RenderSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}
RenderSystem* RenderSystem::current() { return gCurrent; }
bool RenderSystem::Init(const Config&) { return true; }
void RenderSystem::DrawFrame() {}
void RenderSystem::Present() {}
bool RenderSystem::SaveScreenshot(const std::string&) { return false; }
// Uses a fixed 720 by 1280 screen whatever Init was given: (0.5, 0.5) becomes (360, 640).
Vec2 RenderSystem::NormalizedToLogical(Vec2 n) const { return {n.x * 720.f, n.y * 1280.f}; }
}  // namespace sky
