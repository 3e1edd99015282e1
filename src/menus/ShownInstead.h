#pragma once
// ShownInstead: one of two parts in the same place: `fallback` shows exactly while `primary`
// is hidden (the score's caption gives way to "NEW BEST!" on the game-over panel). Set after
// every Update, from an object that stays active; it times nothing itself.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ShownInstead : public sky::Component {
 public:
  sky::Ref<sky::GameObject> primary, fallback;

  void LateUpdate() override;
};
