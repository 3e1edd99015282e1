/*
 * Advances a clock by the frame's delta time and shows the frame it has reached, wrapping round at
 * the end.
 */
#include "presentation/SpriteFlipbook.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace sky;

void SpriteFlipbook::Start() {
  if (!target) target = gameObject().GetComponent<SpriteRenderer>();
}

void SpriteFlipbook::Update() {
  // An empty list must stop here, or the modulo below would divide by zero.
  if (!target || frames.empty() || framesPerSecond <= 0) return;
  clock_ += Time::deltaTime();
  const size_t frame = size_t(std::floor(clock_ * framesPerSecond)) % frames.size();
  target->sprite = frames[frame];
}
