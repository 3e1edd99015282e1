#pragma once
// Skinner: a marker on a scene object with one sprite renderer (a decoration, a cloud, an
// enemy's body): when the object is created the renderer (and a flipbook cycling it) takes
// the current theme's picture for `skinType`, or keeps the template's art when the theme
// has nothing for it.
#include "platform/core/Component.h"
#include "presentation/SkinnerTypes.h"

class Skinner : public sky::Component {
 public:
  SkinnerTypes skinType = SkinnerTypes::none;

  Skinner() = default;
  explicit Skinner(SkinnerTypes type) : skinType(type) {}
  void Awake() override;
};
