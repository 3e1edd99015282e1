#pragma once
// BrickGroupSkinner: the skinner of a group of bricks (a floor's row of breakable bricks),
// every brick's renderer one of `_targets`. It is a baseSkinner and adds nothing: the name
// says what the group is.
#include "presentation/baseSkinner.h"

class BrickGroupSkinner : public baseSkinner {
 public:
  using baseSkinner::baseSkinner;
};
