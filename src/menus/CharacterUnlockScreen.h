#pragma once
// CharacterUnlockScreen: the full-screen greeting of a character just bought: its name and
// figure over speed lines streaming down. It fades in, and its close control takes effect
// only after a moment, so the tap that bought the character cannot dismiss it at once.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CharacterUnlockScreen : public sky::Component {
 public:
  sky::Ref<sky::CanvasGroup> _canvasGroup;
  std::vector<sky::Ref<sky::RectTransform>> _speedlines;
  sky::Ref<sky::Text> _nameText;
  // The figure, in the skin table's slot order: body, hat, armsL, armsR, handsL, handsR, legsL, legsR.
  std::array<sky::Ref<sky::Image>, 8> figure;

  void Start() override;
  void Update() override;
  void Close();

 private:
  float _minTimeToDismiss = 1;
  double _elapsed = 0;
  float _lineSpeed = 2000;
  float _maxHeight = -1200;
  float _minHeight = 200;
};
