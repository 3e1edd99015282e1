/*
 * Drains SDL's event queue once per call and turns it into input pushes and focus changes. Touches
 * pass through a map from SDL's finger ids to small numbers, which lives across calls because a
 * touch spans many frames. Window and app events set one of two reasons for holding the game, and
 * the engine hears of it only when the combined result changes.
 */
#include "platform/launch/WindowEvents.h"

#include <SDL.h>

#include "platform/app/Engine.h"
#include "platform/input/internal/InputControl.h"
#include "platform/input/internal/KeyboardControl.h"
#include "platform/math/Vec2.h"
#include "platform/render/RenderSystem.h"

namespace sky {
namespace {

// Where the keyboard's stand-in touches happen: low in the play field, clear of the buttons.
constexpr Vec2 kKeyTouchPoint{360, 900};
constexpr float kKeySwipe = 150;
constexpr int kKeyFinger = 90;

// Numbers the touch if its id is new, pushes it in logical screen coordinates, and forgets the id
// once the finger lifts.
void Finger(std::map<int64_t, int>& ids, Engine& engine, const SDL_TouchFingerEvent& f, Uint32 type) {
  // The mouse's stand-in finger is always finger 0; real fingers get the next free numbers.
  const bool mouse = f.touchId == SDL_MOUSE_TOUCHID;
  const int64_t key = mouse ? -1 : int64_t(f.fingerId);
  auto it = ids.find(key);
  if (it == ids.end()) {
    int id = mouse ? 0 : 1;
    // The map is ordered by SDL's id, not by our number, so each increment needs a fresh scan:
    // with 1 and 3 taken, a new finger gets 2.
    for (bool used = true; used;) {
      used = false;
      for (auto& [k, v] : ids) used |= v == id;
      if (used) ++id;
    }
    it = ids.emplace(key, id).first;
  }
  // Without a renderer the 0 to 1 position is scaled straight to 720x1280, so (0.5, 0.5) becomes
  // (360, 640).
  Vec2 at = engine.renderer() ? engine.renderer()->NormalizedToLogical({f.x, f.y}) : Vec2{f.x * 720, f.y * 1280};
  InputControl::RawKind kind = type == SDL_FINGERDOWN ? InputControl::RawKind::Down
                        : type == SDL_FINGERUP ? InputControl::RawKind::Up
                                               : InputControl::RawKind::Move;
  InputControl::Push({kind, it->second, at});
  // Erased only after the push, which still reads the number through the iterator; from here the
  // number is free for another finger.
  if (type == SDL_FINGERUP) ids.erase(it);
}

}  // namespace

// Closing the window returns at once, leaving later events in the queue.
bool WindowEvents::Pump(Engine& engine, bool& suspended) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: return false;
      case SDL_APP_WILLENTERBACKGROUND: Hold(engine, suspended, hidden_, true); break;
      case SDL_APP_DIDENTERFOREGROUND: Hold(engine, suspended, hidden_, false); break;
#if !defined(__EMSCRIPTEN__)  // a page is held by its visibility alone (see PageVisibility)
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: Hold(engine, suspended, hidden_, true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: Hold(engine, suspended, hidden_, false); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Hold(engine, suspended, unfocused_, true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Hold(engine, suspended, unfocused_, false); break;
          default: break;
        }
        break;
#endif
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: Finger(ids_, engine, ev.tfinger, ev.type); break;
      case SDL_KEYDOWN:
        // A key held down sends repeats; dropping them makes one press one tap or swipe.
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_SPACE) InputControl::PushTap(kKeyTouchPoint, kKeyFinger, true);
        if (ev.key.keysym.sym == SDLK_LEFT) InputControl::PushSwipe(kKeyTouchPoint, -kKeySwipe, kKeyFinger);
        if (ev.key.keysym.sym == SDLK_RIGHT) InputControl::PushSwipe(kKeyTouchPoint, kKeySwipe, kKeyFinger);
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) KeyboardControl::Press(KeyCode::Back);
        if (ev.key.keysym.sym >= SDLK_0 && ev.key.keysym.sym <= SDLK_9)  // development aids' digit keys
          KeyboardControl::Press(KeyCode(ev.key.keysym.sym - SDLK_0));
        break;
      default: break;  // mouse events arrive as finger 0 through the hint; real touches' mouse copies are dropped
    }
  }
  return true;
}

// `reason` refers to hidden_ or unfocused_, so it must be stored before the two are combined. A
// window minimised and out of focus stays held when restored, until focus returns too.
void WindowEvents::Hold(Engine& engine, bool& suspended, bool& reason, bool value) {
  reason = value;
  const bool on = hidden_ || unfocused_;
  if (suspended == on) return;
  suspended = on;
  engine.SetFocus(!on);
}

}  // namespace sky
