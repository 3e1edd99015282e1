#pragma once
// ShareScreen: offered on the first menu after a run that set a new best score. It shows the
// best score and the selected character, and shares a screenshot of itself through the
// native services; its two buttons hide while the picture is taken, so they are not in it.
#include <array>
#include <vector>

#include "menus/MenuServices.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ShareScreen : public sky::Component {
 public:
  sky::Ref<sky::Text> _highScoreShareText;
  sky::Ref<sky::GameObject> _shareButton, _closeButton;
  // The character picture, in the skin table's slot order: body, hat, armsL, armsR, handsL,
  // handsR, legsL, legsR.
  std::array<sky::Ref<sky::Image>, 8> figure;

  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void ShareScreenShot();
  void Close();

 private:
  sky::Coroutine HideButtons();
  void ShowButtons(bool shown);

  MenuServices services_;  // the menu manager's, found before the first frame
  std::vector<sky::Sprite> skinData;
};
