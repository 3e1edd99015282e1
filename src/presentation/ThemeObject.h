#pragma once
// ThemeObject: one entry of a theme: the slot (SkinType) and the sprite that fills it.
#include <vector>

#include "platform/render/Sprite.h"
#include "presentation/SkinnerTypes.h"

struct ThemeObject {
  SkinnerTypes SkinType = SkinnerTypes::none;
  sky::Sprite Sprite;
  // For a slot whose marker dresses several renderers or a flipbook: the pictures in the
  // marker's order (an enemy's animation frames, or its parts nose to tail). Empty: every
  // renderer of the slot shows Sprite.
  std::vector<sky::Sprite> Frames;
};
