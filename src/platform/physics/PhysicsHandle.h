#pragma once
// PhysicsHandle: a pointer to an object of the physics back-end (a body, a shape) that the
// physics components keep for PhysicsWorld. Public headers never name the back-end's types:
// anyone can hold, copy, compare and test a handle, but only code that includes the physics
// module's internal header (platform/physics/internal/Box2DHandles.h, which says what each
// handle points at) can reach through one or turn it into the back-end's own pointer.
//
//   BodyHandle body = world.CreateBody(&def);   // inside the physics module
//   body->SetAwake(true);
//   if (!body) ...                              // anywhere
#include <cstddef>
#include <type_traits>

namespace sky {

// What a handle points at: specialised by the physics module with `using type = ...;`, and
// left undefined everywhere else, so reaching through a handle outside it fails to compile.
template <class Tag>
struct PhysicsBackendType;

template <class Tag>
class PhysicsHandle {
 public:
  PhysicsHandle() = default;
  PhysicsHandle(std::nullptr_t) {}
  // From the back-end's own pointer (physics module only).
  template <class T>
  PhysicsHandle(T* object) : ptr_(object) {
    static_assert(std::is_same_v<std::remove_const_t<T>, typename PhysicsBackendType<Tag>::type>);
  }

  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(const PhysicsHandle&) const = default;

  // --- Physics module only: the back-end object ---
  template <class T>
  operator T*() const {
    static_assert(std::is_same_v<std::remove_const_t<T>, typename PhysicsBackendType<Tag>::type>);
    return static_cast<T*>(ptr_);
  }
  template <class X = Tag>
  auto* operator->() const { return static_cast<typename PhysicsBackendType<X>::type*>(ptr_); }
  template <class X = Tag>
  auto& operator*() const { return *static_cast<typename PhysicsBackendType<X>::type*>(ptr_); }

 private:
  void* ptr_ = nullptr;
};

// A body of the back-end: a Rigidbody2D's, or a static collider's own.
using BodyHandle = PhysicsHandle<struct BodyTag>;
// One convex piece of a collider's shape.
using FixtureHandle = PhysicsHandle<struct FixtureTag>;

}  // namespace sky
