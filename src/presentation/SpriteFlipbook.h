#pragma once
// SpriteFlipbook: cycles a sprite renderer through a few frames (a coin's shine).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

class SpriteFlipbook : public sky::Component {
 public:
  std::vector<sky::Sprite> frames;
  float framesPerSecond = 10;
  sky::Ref<sky::SpriteRenderer> target;  // the renderer on this object when unset

  void Start() override;
  void Update() override;

 private:
  float clock_ = 0;
};
