#pragma once
// TriggerSceneEvent: a relay a button (or any scene binding) can call: Trigger() makes every
// call bound in `sceneEvents`, in the order they were added.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class TriggerSceneEvent : public sky::Component {
 public:
  sky::Event<> sceneEvents;

  void Trigger();
};
