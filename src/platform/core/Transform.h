#pragma once
// Transform: where a scene object is. Each object has exactly one; it holds the local
// position, rotation and scale relative to the parent, and the links to parent and children.
// World values are computed through the parents on request and kept until this transform or
// one of its parents changes (each change takes a stamp from one counter; a kept value is good
// while no transform up the chain has a later stamp). A kept value is the very float the walk
// through the parents gives. A negative x scale mirrors the object and everything under it
// (how the characters turn round).
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sky {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform() { nonFinite_ -= nonFiniteHere_; }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // World position, rotation and (approximate, rotation ignored) scale.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  // World rotation about z in degrees.
  float rotationZ() const;
  Vec3 lossyScale() const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    if (const bool bad = !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z); bad != nonFiniteHere_)
        [[unlikely]] {
      nonFiniteHere_ = bad;
      nonFinite_ += bad ? 1 : -1;
    }
    Touch();
  }
  // How many transforms of the process have a local position that is not a number: while it
  // is 0, a reader counting them in a scene (the agent line) has none to look for.
  static long NonFiniteCount() { return nonFinite_; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    Touch();
  }
  float localRotationZ() const { return localRotation_.ZDegrees(); }
  void SetLocalRotationZ(float degrees) { SetLocalRotation(Quat::FromZ(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
  }

  // World directions of the object's local x and y axes (scale ignored).
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  // Moves by `delta`, in the object's own axes (Space::Self) or the world's.
  void Translate(Vec3 delta, Space space = Space::Self);
  // Turns about z by `degrees`.
  void RotateZ(float degrees) { SetLocalRotation(localRotation_ * Quat::FromZ(degrees)); }

  // Local point to world point, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Local direction to world direction (rotation only), and back.
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  Transform* parent() const { return parent_; }
  // Re-parents this transform (nullptr: the scene root). With `worldPositionStays` the world
  // position, rotation and scale are kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(size_t(index)); }
  // The first direct child whose object has this name, or nullptr.
  Transform* Find(std::string_view name) const;
  // The topmost ancestor (itself when it has no parent).
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;

  // The 2D affine map from local to world: world = M * local (x' = a x + b y + tx, ...).
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
  };
  Affine localToWorld() const;

 private:
  const Affine& localMatrix() const;
  // This transform's own values changed (or its parent did): every kept world value of it and
  // of everything under it is stale.
  void Touch() {
    changedAt_ = ++clock_;
    localKept_ = false;
  }
  // A value kept at `stamp` still holds: nothing up the chain changed since.
  bool Holds(std::uint64_t stamp) const;

  // One counter for the process: stamps are only compared with a transform's own, so
  // transforms of two engines may share it.
  inline static std::uint64_t clock_ = 0;
  inline static long nonFinite_ = 0;  // see NonFiniteCount
  bool nonFiniteHere_ = false;
  std::uint64_t changedAt_ = ++clock_;
  mutable bool localKept_ = false;
  mutable Affine local_;
  mutable std::uint64_t worldAt_ = 0, positionAt_ = 0, rotationAt_ = 0, rotationZAt_ = 0;
  mutable Affine world_;
  mutable Vec3 position_;
  mutable Quat rotation_;
  mutable float rotationZ_ = 0;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
};

}  // namespace sky
