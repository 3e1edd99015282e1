#pragma once
// FCTCanvas: the floating "+N" over the player each time a point is scored. A world-space
// canvas with one text; every score starts a new rise-and-fade on that same text.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class FCTCanvas : public sky::Component {
 public:
  sky::Ref<sky::Text> fctText;
  sky::Ref<sky::RectTransform> fctTextTransform;
  sky::Ref<sky::CanvasGroup> fctTextGroup;

  // Moves the canvas to `pos` and starts a new animation showing "+p".
  void SetFCT(sky::Vec3 pos, int p);

 private:
  sky::Coroutine StartFCT(int points);
  sky::Vec2 zeroVector{0, 1};
};
