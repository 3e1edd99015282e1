#pragma once
// Singleton: the rule of the game's singleton managers, written once. A manager keeps a
// static handle to its one live copy (`instance`); the first copy to wake takes it, a later
// copy removes its own scene object while a live copy exists, and the live copy gives the
// handle up when it is removed. A removed copy counts as absent (the handle tests false from
// the end of its frame on), so after a scene load the new scene's copy takes over.
//
//   void soundManager::Awake() {
//     if (!Singleton::Claim(instance, *this)) return;  // a duplicate: removed, does nothing more
//     SoundCheck();
//   }
//   void soundManager::OnDestroy() { Singleton::Release(instance, *this); }
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace sky {

class Singleton {
 public:
  // Call first in Awake. True when `self` is (now) the instance; false when another live copy
  // holds it: `self`'s scene object is then removed and the caller must stop.
  template <class T>
  [[nodiscard]] static bool Claim(Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
      Component::Destroy(self.gameObject());
      return false;
    }
    instance = &self;
    return true;
  }
  // Call in OnDestroy: clears the handle when `self` holds it (a duplicate leaves it alone).
  template <class T>
  static void Release(Ref<T>& instance, const T& self) {
    if (instance.get() == &self) instance = nullptr;
  }
};

}  // namespace sky
