/*
 * Records each link before deciding its fate, so refused links are listed too; the no-browser
 * check precedes the headless one, which would otherwise report success.
 */
#include "platform/services/LinkOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace sky {

bool LinkOpener::Open(const std::string& link) {
  opened_.push_back(link);
  if (noBrowser_) {
    Log::Warn("could not open the link " + link + " (no browser)");
    return false;
  }
  if (headless_) {
    Log::Info("link (headless, not opened): " + link);
    return true;
  }
  if (SDL_OpenURL(link.c_str()) != 0) {
    Log::Warn("could not open the link " + link + " (" + SDL_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace sky
