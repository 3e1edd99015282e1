#pragma once
// What the physics handles point at: Box2D's bodies and fixtures. Physics module only.
#include <box2d/box2d.h>

#include "platform/physics/PhysicsHandle.h"

namespace sky {

template <>
struct PhysicsBackendType<BodyTag> {
  using type = b2Body;
};
template <>
struct PhysicsBackendType<FixtureTag> {
  using type = b2Fixture;
};

}  // namespace sky
