/*
 * Measures the time from process start to the first visible picture by testing one pixel of the
 * shown frame and logging once it is no longer black. The elapsed time comes from Linux's process
 * records where they can be read, otherwise from the clock's own construction time.
 */
#include "platform/launch/StartupClock.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "platform/core/Log.h"
#include "platform/launch/Fixed.h"
#include "platform/render/RenderSystem.h"

namespace sky {

bool StartupClock::NoteShown(RenderSystem& renderer) {
  // Taken before the pixel is read, so the time that read takes is not counted.
  const double ms = SinceProcessStartMs();
  if ((renderer.PixelAt(360, 640) & 0xffffff00u) == 0) return false;  // the centre of the screen
  Log::Info("first frame shown " + Fixed(ms, 0) + " ms after the process started");
  return true;
}

double StartupClock::SinceProcessStartMs() const {
  const auto own = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - made_).count();
#if defined(__linux__)
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::ifstream uptimeFile("/proc/uptime");
  double uptime = 0;
  // The process name in parentheses may itself hold spaces or parentheses, so fields are counted
  // from the last one.
  const size_t close = text.rfind(')');
  if (close != std::string::npos && uptimeFile >> uptime) {
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Skips fields 3 to 21, leaving field 22, the start time in clock ticks since boot: 12345
    // ticks at 100 a second is 123.45 s, so an uptime of 125.00 gives 1550 ms.
    for (int i = 3; i < 22 && fields >> field; ++i) {}
    long long startTicks = 0;
    if (fields >> startTicks) {
      const double started = double(startTicks) / double(sysconf(_SC_CLK_TCK));
      return std::max(own, (uptime - started) * 1000.0);
    }
  }
#endif
  return own;
}

}  // namespace sky
