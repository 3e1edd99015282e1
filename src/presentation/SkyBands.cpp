/*
 * Works out the sky for a height: BandAt picks the stop below, and At blends from it towards the
 * next in hard steps.
 */
#include "presentation/SkyBands.h"

#include <cmath>

using namespace sky;

SkyBands::Look SkyBands::At(float height) const {
  if (stops.empty()) {
    Look day;
    day.strips.fill(Color::Hex(0x8ccbea));
    return day;
  }
  const int i = BandAt(height);
  // Below the first stop BandAt still returns 0, so without the height test the blend factor would
  // go negative.
  if (height <= stops.front().height || i + 1 >= int(stops.size())) return stops[size_t(i)].look;
  const Stop& lo = stops[size_t(i)];
  const Stop& hi = stops[size_t(i) + 1];
  const float span = hi.height - lo.height;
  if (span <= 0) return hi.look;
  // With stops at 0 and 300, height 100 gives 2.67 steps, floored to 2, so t is 0.25.
  const float t = std::floor((height - lo.height) / span * kSteps) / kSteps;
  Look out;
  for (int s = 0; s < kStrips; ++s) out.strips[size_t(s)] = Color::Lerp(lo.look.strips[size_t(s)], hi.look.strips[size_t(s)], t);
  out.stars = lo.look.stars + (hi.look.stars - lo.look.stars) * t;
  out.clouds = lo.look.clouds + (hi.look.clouds - lo.look.clouds) * t;
  return out;
}

int SkyBands::BandAt(float height) const {
  if (stops.empty()) return -1;
  int i = 0;
  while (i + 1 < int(stops.size()) && stops[size_t(i) + 1].height <= height) ++i;
  return i;
}
