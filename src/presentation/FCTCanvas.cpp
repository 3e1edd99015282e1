#include "presentation/FCTCanvas.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace sky;

void FCTCanvas::SetFCT(Vec3 pos, int p) {
  transform().SetPosition(pos);
  StartCoroutine(StartFCT(p));
}

Coroutine FCTCanvas::StartFCT(int points) {
  if (!fctText || !fctTextGroup || !fctTextTransform) co_return;
  std::string label = "+";  // appended, not concatenated: GCC 12 warns falsely on "+" + string
  label += std::to_string(points);
  fctText->text = label;
  fctTextGroup->alpha = 1;
  fctTextTransform->anchoredPosition = zeroVector;
  // Every running animation fades and lifts the one shared text, so they all end together.
  while (fctTextGroup && fctTextGroup->alpha > 0) {
    fctTextGroup->alpha -= 0.5f * Time::deltaTime();
    fctTextTransform->anchoredPosition += Vec2(0, 5 * Time::deltaTime());
    co_await NextFrame();
  }
}
