#pragma once
// IapCelebration: the short full-screen celebration of a bought coin pack: the pack's picture,
// its name ("500 coins") and the granted coins ("+500") over falling speed lines. Spawned
// by the menu manager from its template; closed by its full-screen button
// ("CelebrationClose"), which works only after its first second.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class IapCelebration : public sky::Component {
 public:
  sky::Ref<sky::Text> _chestName;
  sky::Ref<sky::Text> _coinCount;
  sky::Ref<sky::Image> _chestImage;
  std::vector<sky::Ref<sky::RectTransform>> _speedlines;
  std::vector<sky::Sprite> _chestSprites;  // the packs' pictures, in the store's order
  sky::Vec2 holderPos{0, 0};
  float _lineSpeed = 2000;      // anchored units per second, downwards
  float _maxHeight = -1200;     // a line at or below this starts again at _minHeight
  float _minHeight = 200;
  float _minTimeToDismiss = 1;  // seconds before Close takes effect
  float _elapsed = 0;           // engine time at the start

  // Shows the pack's name, "+amount" and the pack's picture of that index.
  void Init(const std::string& chestname, int amount, int spriteIndex);
  void Start() override;
  void Update() override;
  // Removes the celebration once more than _minTimeToDismiss seconds have passed.
  void Close();

  void WriteState(sky::StateWriter& out) const override;
};
