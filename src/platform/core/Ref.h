#pragma once
// Ref<T>: a weak handle to a scene object or component. It tests false once its target has
// been removed (removals take effect at the end of a frame), so code that keeps a reference
// across frames never touches a dead object. Reading it costs one flag check.
//
//   Ref<levelManager> instance;           // empty
//   instance = this;                      // points at a live component
//   if (instance) instance->Scored(1);    // false after the object is removed
#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace sky {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: like a null pointer
  Ref(T* target) { Reset(target); }  // NOLINT: assigning a pointer is the common case
  Ref(T& target) { Reset(&target); }  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}  // NOLINT

  // The target when it is alive, else nullptr.
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    assert(get() && "Ref used after its object was removed; test the handle first");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Object*>(target)->life_ : nullptr;
  }
  // Same target (two dead handles to different objects are still different).
  template <class U>
  bool operator==(const Ref<U>& o) const { return ptr_ == o.ptr_ && life_ == o.life_; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U> friend class Ref;
  std::shared_ptr<Object::Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace sky
