/*
 * Turns points between world, viewport and screen through one affine map built from the camera's
 * transform and orthographicSize. The conversions to and from the viewport go through the screen
 * ones, so the map is defined in one place. A process-wide list of enabled cameras answers which
 * one is main.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"

namespace sky {
namespace {
// Enabled cameras in the order they were enabled: main() runs every frame, so it must not
// search the scene.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
void Forget(Camera* c) {
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
}  // namespace

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  // Removing first keeps the camera from being listed twice; one enabled again goes to the end.
  Forget(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() {
  const auto& l = Enabled();
  for (Camera* c : l)
    if (c->gameObject().CompareTag(Tags::MainCamera)) return c;
  return l.empty() ? nullptr : l.front();
}

Transform::Affine Camera::WorldToScreen(Vec2 position, float degrees, float orthoSize) {
  // Undo the camera's turn, scale to pixels and flip y so that screen y runs down.
  float k = kScreenHeight / (2.f * std::max(orthoSize, 1e-6f));
  float rad = degrees * Mathf::Deg2Rad;
  float cs, sn;
  DetMath::SinCos(rad, &sn, &cs);
  Transform::Affine m{k * cs, k * sn, k * sn, -k * cs, 0, 0};
  // The offsets put the camera's position at the screen centre (360, 640). At k = 64 without a
  // turn, a point one unit right and one up lands on (424, 576).
  m.tx = kScreenWidth * 0.5f - (m.a * position.x + m.b * position.y);
  m.ty = kScreenHeight * 0.5f - (m.c * position.x + m.d * position.y);
  return m;
}

Transform::Affine Camera::worldToScreen() const {
  return WorldToScreen(transform().position().xy(), transform().rotationZ(), orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPx) const {
  Vec2 w = worldToScreen().Inverse().Apply(screenPx.xy());
  // A camera at z = -10 and a screen z of 10 give world z 0.
  return {w.x, w.y, transform().position().z + screenPx.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = worldToScreen().Apply(world.xy());
  return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint({viewport.x * kScreenWidth, (1.f - viewport.y) * kScreenHeight, viewport.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  return {s.x / kScreenWidth, 1.f - s.y / kScreenHeight, s.z};
}

void Camera::WriteState(StateWriter& out) const {
  out.Field("orthographicSize", orthographicSize);
  out.Field("backgroundColor", backgroundColor);
  out.Field("enabled", enabled());
}

}  // namespace sky
