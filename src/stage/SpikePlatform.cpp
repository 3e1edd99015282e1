#include "stage/SpikePlatform.h"

#include "platform/core/Time.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "stage/HazardDraw.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
constexpr float kTravel = 1.2f;   // local height of each end
constexpr float kSpeed = 10;      // units per second
constexpr float kArrived = 0.001f;
constexpr float kShake = 0.12f;   // how far the housing shudders before the row rises
// Where the row can hurt, about the trap's origin on the floor's surface: its width with a
// step to spare on each side, from the surface to a little over the raised tips.
constexpr float kReachHalfWidth = 4, kReachHeight = 3.5f;
}  // namespace

void SpikePlatform::Start() {
  targetDownPos = {0, -kTravel, 0};
  targetUpPos = {0, kTravel, 0};
  if (spikes && CharacterOver()) StartSunk();
}

bool SpikePlatform::CharacterOver() const {
  // Under the character, or anywhere on the floor it stands on: running at 30 units a second
  // it would meet the raised row before it could see it.
  const Vec3 at = transform().position();
  const Scene& scene = gameObject().scene();
  return HazardDraw::CharacterIn(scene, {at.x - kReachHalfWidth, at.y}, {at.x + kReachHalfWidth, at.y + kReachHeight}) ||
         HazardDraw::CharacterOnFloorAt(scene, at.y);
}

void SpikePlatform::StartSunk() {
  spikes->transform().SetLocalPosition(targetDownPos);
  if (col) col->SetEnabled(false);
  directionSwitch = true;
  timer = float(Time::realtimeSinceStartup()) + pauseTime;
}

bool SpikePlatform::Springing() const {
  return spikes && directionSwitch && timer - float(Time::realtimeSinceStartup()) < kLead;
}

void SpikePlatform::ShowTell() {
  const bool on = Springing();
  if (glow && glow->activeSelf() != on) glow->SetActive(on);
  if (!housing) return;
  // A shudder of a few pixels, each way on alternate frames.
  const float shake = on ? ((Time::frameCount() & 2) ? kShake : -kShake) : 0;
  housing->transform().SetLocalPosition({shake, 0, 0});
}

void SpikePlatform::Update() {
  if (spikes && Time::realtimeSinceStartup() > timer) {
    if (directionSwitch)
      Up();
    else
      Down();
  }
  ShowTell();  // after the move: dark from the frame the row stands up
}

void SpikePlatform::Up() {
  if (Step(targetUpPos, true)) Arrived(true);
}

void SpikePlatform::Down() {
  // The row drops below the floor's surface at once, taking its box with it: disarmed from the
  // first step down, so a knight jumping up through the floor cannot meet spikes it never saw.
  if (col) col->SetEnabled(false);
  if (Step(targetDownPos, false)) Arrived(false);
}

bool SpikePlatform::Step(Vec3 target, bool goingUp) {
  if (!spikes) return false;
  Transform& row = spikes->transform();
  const float maxDelta = kSpeed * Time::deltaTime();
  Vec3 p = row.localPosition();
  const Vec3 d = target - p;
  const float dist = d.Length();
  p = dist <= maxDelta ? target : p + d * (maxDelta / dist);
  row.SetLocalPosition(p);
  return goingUp ? p.y >= target.y - kArrived : p.y <= target.y + kArrived;
}

void SpikePlatform::Arrived(bool wentUp) {
  directionSwitch = !directionSwitch;
  timer = float(Time::realtimeSinceStartup()) + pauseTime;
  if (col) col->SetEnabled(wentUp);
}
