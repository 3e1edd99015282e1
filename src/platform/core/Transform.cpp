/*
 * Turns a transform's local position, rotation and scale into world values by walking the parent
 * links, and turns world values back into local ones for the setters. Position goes through the
 * whole 2D matrix chain, so a parent's scale and mirroring count, while rotation only multiplies
 * quaternions and scale only multiplies component by component. Depth stays outside the matrix: z
 * adds up along the chain.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/DetMath.h"

namespace sky {

// The product applies `o` first and this map second, so a parent's matrix stands to the left of
// its child's.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
  return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
          a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

Transform::Affine Transform::Affine::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};  // a zero scale has no inverse; treat as identity
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new offset undoes the old one in local units: with scale 2 and tx 6, ia is 0.5 and the
  // offset -3, so world 10 maps back to local 2.
  return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

Transform::Affine Transform::localMatrix() const {
  float angle = localRotation_.ZDegrees() * Mathf::Deg2Rad;
  float cs, sn;
  DetMath::SinCos(angle, &sn, &cs);
  return {cs * localScale_.x, -sn * localScale_.y, sn * localScale_.x, cs * localScale_.y, localPosition_.x,
          localPosition_.y};
}

Transform::Affine Transform::localToWorld() const {
  Affine m = localMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  Vec2 p = parent_->localToWorld().Apply(localPosition_.xy());
  return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vec2 p = parent_->localToWorld().Inverse().Apply(world.xy());
  // Under a parent with a zero scale the inverse is the identity, so x and y are stored as the
  // world values given.
  localPosition_ = {p.x, p.y, world.z - parent_->position().z};
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quat world) {
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

void Transform::Translate(Vec3 delta, Space space) {
  // The delta is turned but not scaled: one unit along the object's own axis is one world unit at
  // any scale.
  if (space == Space::Self) delta = rotation() * delta;
  SetPosition(position() + delta);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec2 p = localToWorld().Apply(local.xy());
  return {p.x, p.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec2 p = localToWorld().Inverse().Apply(world.xy());
  return {p.x, p.y, world.z - position().z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  // The world values must be read before parent_ changes, because afterwards the walk goes up the
  // new chain.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // A parent axis of zero scale cannot be divided out, so the world scale is stored as it is;
    // otherwise world scale 3 under a parent of 2 gives 1.5.
    auto safeDiv = [](float v, float by) { return std::fabs(by) > 1e-12f ? v / by : v; };
    localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace sky
