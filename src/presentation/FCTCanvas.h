#pragma once
// FCTCanvas: the floating "+N" over the player each time a point is scored. A world-space
// canvas with one text; every score starts a new rise-and-fade on that same text.
#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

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
