#pragma once
// baseSkinner: a marker on a scene object whose several sprite renderers (`_targets`: a row
// of tiles, an enemy's parts) all belong to one themed slot. When its object is created it
// gives the targets the current theme's pictures for TargetType (see ThemeManager::Dress);
// the targets keep the template's art when the theme has nothing for the slot.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/SkinnerTypes.h"

class baseSkinner : public sky::Component {
 public:
  SkinnerTypes TargetType = SkinnerTypes::none;
  std::vector<sky::Ref<sky::SpriteRenderer>> _targets;

  baseSkinner() = default;
  baseSkinner(SkinnerTypes type, std::vector<sky::Ref<sky::SpriteRenderer>> targets)
      : TargetType(type), _targets(std::move(targets)) {}
  ~baseSkinner() override = default;
  void Awake() override;
  // Does nothing here; a kind of skinner that needs more than the sprites changes it.
  virtual void Initialize() {}
};
