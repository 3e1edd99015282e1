#include "platform/launch/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <string>
#include <utility>

namespace sky {
namespace {

// The page reaches the game only through the C functions below, which have nothing to hold
// but this: the handlers, and the text of the last answer, which the page reads at once.
struct Page {
  WebPageHandlers handlers;
  std::string answer;
};
Page* page = nullptr;  // lives as long as the page

void Tick() {
  if (page && page->handlers.frame) page->handlers.frame();
}

// Keeps `text` until the next answer.
const char* Answer(std::string text) {
  page->answer = std::move(text);
  return page->answer.c_str();
}

}  // namespace

void WebPage::Run(WebPageHandlers h) {
  page = new Page{std::move(h), {}};
  // Paced by the display (requestAnimationFrame, which a hidden page does not call); the
  // program's main returns and leaves its heap to the loop.
  emscripten_set_main_loop(Tick, 0, false);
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
  if (sky::page && sky::page->handlers.visible) sky::page->handlers.visible(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void sky_page_back() {
  if (sky::page && sky::page->handlers.back) sky::page->handlers.back();
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_dump() {
  return sky::page && sky::page->handlers.dump ? sky::Answer(sky::page->handlers.dump()) : "";
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_facts() {
  return sky::page && sky::page->handlers.facts ? sky::Answer(sky::page->handlers.facts()) : "{}";
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_setting(const char* key) {
  return sky::page && sky::page->handlers.setting ? sky::Answer(sky::page->handlers.setting(key)) : "null";
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_work_times() {
  return sky::page && sky::page->handlers.takeWorkTimes ? sky::Answer(sky::page->handlers.takeWorkTimes()) : "{}";
}
EMSCRIPTEN_KEEPALIVE const char* sky_page_where(const char* name) {
  return sky::page && sky::page->handlers.where ? sky::Answer(sky::page->handlers.where(name)) : "";
}
EMSCRIPTEN_KEEPALIVE double sky_page_frame() {
  return sky::page && sky::page->handlers.frameNumber ? double(sky::page->handlers.frameNumber()) : 0;
}
}

#else

namespace sky {
void WebPage::Run(WebPageHandlers) {}
void WebPage::NoteFirstFrameShown() {}
void WebPage::SaveDataNow() {}
}  // namespace sky

#endif
