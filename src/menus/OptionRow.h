#pragma once
// OptionRow keeps a row of choices centred, whichever of them are shown: every frame its
// shown children are placed side by side, `spacing` apart centre to centre, around the row's
// own centre (a lone choice stands in the middle). The game-over panel's revive options use it.
#include "platform/core/Component.h"

class OptionRow : public sky::Component {
 public:
  float spacing = 280;  // canvas units between the centres of two neighbours

  void LateUpdate() override;
};
