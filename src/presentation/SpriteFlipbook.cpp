#include "presentation/SpriteFlipbook.h"

#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace sky;

void SpriteFlipbook::Start() {
  if (!target) target = gameObject().GetComponent<SpriteRenderer>();
}

void SpriteFlipbook::Update() {
  if (!target || frames.empty() || framesPerSecond <= 0) return;
  clock_ += Time::deltaTime();
  const size_t frame = size_t(std::floor(clock_ * framesPerSecond)) % frames.size();
  const Sprite& next = frames[frame];
  Sprite& shown = target->sprite;
  // Most frames the picture stays: copying it would only touch its texture's count. (Compared
  // bit for bit, so that nothing a copy would change is left.)
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (shown.texture == next.texture && same(shown.rect, next.rect) && same(shown.pivot, next.pivot) &&
      same(shown.pixelsPerUnit, next.pixelsPerUnit) && shown.name == next.name)
    return;
  shown = next;
}
