/*
 * Turns its object by reading back the local z angle and adding a fixed step.
 */
#include "presentation/rotate.h"

#include "platform/core/Transform.h"

namespace {
constexpr float kDegreesPerFrame = 2;
}

void rotate::LateUpdate() { transform().SetLocalRotationZ(transform().localRotationZ() + kDegreesPerFrame); }
