/*
 * Connects the program to the browser page in Emscripten builds; elsewhere the same calls do
 * nothing. Run stores the handlers and starts the main loop, after which the page drives frames
 * through Tick and asks questions through the exported C functions. Both go through the one
 * handlers pointer, and each handler is optional.
 */
#include "platform/app/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace sky {
namespace {

WebPageHandlers* handlers = nullptr;  // lives as long as the page

void Tick() {
  // The pointer is null until Run, and any single handler may be left empty, so every entry point
  // tests both before calling.
  if (handlers && handlers->frame) handlers->frame();
}

}  // namespace

void WebPage::Run(WebPageHandlers h) {
  handlers = new WebPageHandlers(std::move(h));
  // Paced by the display (requestAnimationFrame, which a hidden page does not call); the
  // program's main returns and leaves its heap to the loop.
  emscripten_set_main_loop(Tick, 0, false);
  // The page's hooks are optional too: a page that does not define one is simply not told.
  EM_ASM({ if (Module.skyclimbStarted) Module.skyclimbStarted(); });
}

void WebPage::NoteFirstFrameShown() {
  EM_ASM({ if (Module.skyclimbShown) Module.skyclimbShown(); });
}

void WebPage::SaveDataNow() {
  EM_ASM({ if (Module.skyclimbSave) Module.skyclimbSave(); });
}

}  // namespace sky

// What the page calls (web/pre.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void sky_page_visibility(int hidden) {
  if (sky::handlers && sky::handlers->visible) sky::handlers->visible(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void sky_page_back() {
  if (sky::handlers && sky::handlers->back) sky::handlers->back();
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_dump() {
  // Static so that the characters outlive the return. The pointer holds only until the next call
  // of this function, which replaces the text, so the caller has to copy it first.
  static std::string text;
  text = sky::handlers && sky::handlers->dump ? sky::handlers->dump() : std::string();
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_facts() {
  static std::string text;
  // Without a handler the answer is an empty object, which still parses as JSON.
  text = sky::handlers && sky::handlers->facts ? sky::handlers->facts() : std::string("{}");
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_setting(const char* key) {
  static std::string text;
  text = sky::handlers && sky::handlers->setting ? sky::handlers->setting(key) : std::string("null");
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_work_times() {
  static std::string text;
  text = sky::handlers && sky::handlers->takeWorkTimes ? sky::handlers->takeWorkTimes() : std::string("{}");
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_where(const char* name) {
  static std::string text;
  text = sky::handlers && sky::handlers->where ? sky::handlers->where(name) : std::string();
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE double sky_page_frame() {
  // A double arrives in JavaScript as an ordinary number and holds whole counts exactly up to
  // 2^53.
  return sky::handlers && sky::handlers->frameNumber ? double(sky::handlers->frameNumber()) : 0;
}
}

#else

namespace sky {
void WebPage::Run(WebPageHandlers) {}
void WebPage::NoteFirstFrameShown() {}
void WebPage::SaveDataNow() {}
}  // namespace sky

#endif
