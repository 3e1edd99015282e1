#pragma once
// The floating score text as the game scene lays it out, without drawing: a canvas object
// with FCTCanvas and one child holding the text, its rect and its group.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/FCTCanvas.h"

inline FCTCanvas& BuildFloatingTextRig(sky::Scene& scene) {
  sky::GameObject& canvas = scene.CreateObject("FCTCanvas");
  FCTCanvas& fct = canvas.AddComponent<FCTCanvas>();
  sky::GameObject& text = scene.CreateObject("fctText", &canvas.transform());
  fct.fctTextTransform = text.AddComponent<sky::RectTransform>();
  fct.fctText = text.AddComponent<sky::Text>("");
  sky::CanvasGroup& group = text.AddComponent<sky::CanvasGroup>();
  group.alpha = 0;  // hidden until the first score
  fct.fctTextGroup = group;
  return fct;
}
