#pragma once
// SkyBands: the sky's colours by height climbed, so that a glance at the screen tells how
// high the climb has gone. A theme lists stops by rising height; each stop gives the sky's
// strips top to bottom, how much of the star field shows and how strong the clouds are.
// Between two stops the look moves from one to the next in kSteps hard steps (the pixel
// sky's banded look: no smooth gradient, and the colours change only now and then).
//
//   SkyBands bands;
//   bands.stops = {{0, day, 0, 1}, {300, dusk, 0.4f, 0.7f}};
//   SkyBands::Look look = bands.At(cameraHeight);   // look.strips[0] is the top strip
#include <array>
#include <vector>

#include "platform/math/Color.h"

class SkyBands {
 public:
  static constexpr int kStrips = 5;  // horizontal strips of sky, top of the view first
  static constexpr int kSteps = 8;   // hard steps between two stops
  using Strips = std::array<sky::Color, kStrips>;

  struct Look {
    Strips strips;
    float stars = 0;   // 0: no stars .. 1: the whole star field
    float clouds = 1;  // the clouds' opacity
    bool operator==(const Look&) const = default;
  };
  struct Stop {
    float height = 0;  // world units climbed from the foot of the tower
    Look look;
  };

  std::vector<Stop> stops;  // by rising height

  // The look at `height`: a stop's own look from its height on, the first stop's below it
  // and the last stop's above the last; between two stops a blend rounded down to a step.
  // Without stops, a plain day sky.
  Look At(float height) const;
  // The index of the last stop at or below `height` (0 below the first; -1 without stops).
  int BandAt(float height) const;
};
