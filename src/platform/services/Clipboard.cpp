/*
 * Keeps the text in memory first, then offers it to SDL when video is running; a refusal is only
 * logged.
 */
#include "platform/services/Clipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace sky {

void Clipboard::Set(const std::string& text) {
  text_ = text;
  if (!headless_ && SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warn(std::string("could not set the clipboard (") + SDL_GetError() + ")");
}

}  // namespace sky
