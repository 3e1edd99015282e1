/*
 * Start copies each layer's local position into a target. Update then moves only the targets and
 * writes them back whole, so a position set on a layer by other code is overwritten on the next
 * update.
 */
#include "presentation/sceneryManager.h"

#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
void Read(const Ref<GameObject>& layer, Vec3& target) {
  if (layer) target = layer->transform().localPosition();
}

void Scroll(const Ref<GameObject>& layer, Vec3& target, float dx, Vec2 minMax) {
  target.x -= dx;
  // The layer lands exactly on the upper limit and the overshoot is dropped: with limits -60 and
  // 60, a target of -60.02 becomes 60, not 59.98.
  if (target.x < minMax.x) target.x = minMax.y;
  if (layer) layer->transform().SetLocalPosition(target);
}
}  // namespace

void sceneryManager::Start() {
  Read(clouds1, clouds1target);
  Read(clouds2, clouds2target);
  Read(clouds3, clouds3target);
}

void sceneryManager::Update() {
  const float d = Time::deltaTime();
  Scroll(clouds1, clouds1target, speed * d, clouds1MinMax);
  Scroll(clouds2, clouds2target, 0.5f * speed * d, clouds2MinMax);
  Scroll(clouds3, clouds3target, speed / 5 * d, clouds3MinMax);
}

void sceneryManager::WriteState(StateWriter& out) const {
  out.Field("clouds1target", clouds1target);
  out.Field("clouds2target", clouds2target);
  out.Field("clouds3target", clouds3target);
  out.Field("clouds1MinMax", clouds1MinMax);
  out.Field("clouds2MinMax", clouds2MinMax);
  out.Field("clouds3MinMax", clouds3MinMax);
  out.Field("speed", speed);
}
