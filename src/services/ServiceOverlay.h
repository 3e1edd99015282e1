#pragma once
// ServiceOverlay: an in-game screen that stands in on the desktop for an outside service's own
// screen (the store's purchase confirmation, the advert, the plug-in's alert dialog, the
// social service's leaderboard). The service's sandbox says whether its screen is up; each
// frame, after the services have delivered their answers, the overlay shows its panel exactly
// then and lets `refresh` fill it (texts, the countdown).
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ServiceOverlay : public sky::Component {
 public:
  std::function<bool()> isOpen;   // the service's screen is up
  std::function<void()> refresh;  // fills the panel; called every frame while it shows
  sky::Ref<sky::GameObject> panel;

  void Start() override { LateUpdate(); }
  void LateUpdate() override;

  bool shown() const { return panel && panel->activeSelf(); }
  void WriteState(sky::StateWriter& out) const override;
};
