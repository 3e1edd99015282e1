#include "platform/launch/Captures.h"

#include <filesystem>
#include <functional>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StateDump.h"
#include "platform/render/RenderSystem.h"

namespace sky {

void Captures::EnsureParentFolder(const std::string& path) {
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

bool Captures::ScreenshotDue(long frame) const {
  for (auto& s : shots_)
    if (s.frame == frame) return true;
  return false;
}

void Captures::TakeScreenshots(Engine& engine, long frame) {
  for (auto& s : shots_)
    if (s.frame == frame) {
      EnsureParentFolder(s.path);
      if (!engine.renderer() || !engine.renderer()->SaveScreenshot(s.path) || !Written(s.path))
        Failed("--screenshot", s, "could not be written");
    }
}

void Captures::TakeDumps(Engine& engine, long frame) {
  lastFrame_ = frame;
  for (auto& d : dumps_)
    if (d.frame == frame) {
      EnsureParentFolder(d.path);
      const bool wrote = StateDump::Write(engine.scene(), frame, d.path, [&](const std::function<void()>& read) {
        engine.AtDrawnPoses(read);
      });
      if (!wrote || !Written(d.path)) Failed("--dump", d, "could not be written");
    }
}

int Captures::ExitCode() {
  for (auto& s : shots_)
    if (s.frame > lastFrame_) Failed("--screenshot", s, NotReached());
  for (auto& d : dumps_)
    if (d.frame > lastFrame_) Failed("--dump", d, NotReached());
  return failed_ ? LaunchOptions::kCaptureFailedExitCode : 0;
}

void Captures::Failed(const char* flag, const FrameCapture& c, const std::string& why) {
  failed_ = true;
  Log::Warn(std::string(flag) + " " + c.Quoted() + " " + why);
}

// Writers may not see every failure (a PNG encoder that ignores a full disk): a capture to a
// file counts as written when the file is there with something in it. A device (/dev/null, a
// pipe) is taken at the writer's word.
bool Captures::Written(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return false;
  return !fs::is_regular_file(status) || (fs::file_size(path, ec) > 0 && !ec);
}

std::string Captures::NotReached() const {
  return "was never taken: the run ended after frame " + std::to_string(lastFrame_);
}

}  // namespace sky
