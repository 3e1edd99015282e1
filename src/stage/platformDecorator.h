#pragma once
// platformDecorator: its children are alternative decorations, kept inactive in the template;
// on creation it shows one of them, chosen uniformly. Without children it does nothing.
#include "platform/core/Component.h"

class platformDecorator : public sky::Component {
 public:
  void Awake() override;
};
