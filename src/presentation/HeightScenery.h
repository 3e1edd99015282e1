#pragma once
// HeightScenery: the part of the backdrop that shows the height climbed. It sits under the
// main camera with the sky, and after every frame's updates (the camera has moved by then)
// it reads the camera's height and:
//   - paints the sky strips in the theme's bands for that height (SkyBands), fades the
//     stars in and the clouds out as the sky gets higher;
//   - moves each parallax layer down by a fraction of the climb: the far backdrop (the
//     mountains) sinks away below the view as the tower rises, the cloud bands drift down
//     slower than the floors and wrap round at their period.
// The climb counts from the camera's height at the foot of the tower (`startHeight`) plus
// `heightOffset`, the height a tower started part-way up (--floor) already stands at.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/SkyBands.h"

class HeightScenery : public sky::Component {
 public:
  // One layer that moves down by `factor` × the climb from `baseY` (its local y at the
  // foot). With a `period`, it jumps back up by that much each time it has moved a whole
  // period (its content repeats at that distance); without one it just sinks away.
  struct ParallaxLayer {
    sky::Ref<sky::GameObject> layer;
    float baseY = 0;
    float factor = 0;
    float period = 0;
  };

  sky::Ref<sky::GameObject> view;  // whose height is read (the parent when unset)
  float startHeight = 0;
  float heightOffset = 0;
  std::vector<sky::Ref<sky::SpriteRenderer>> skyStrips;  // top first, SkyBands::kStrips of them
  std::vector<sky::Ref<sky::SpriteRenderer>> stars;
  std::vector<sky::Ref<sky::SpriteRenderer>> clouds;  // their own opacity times the band's
  std::vector<ParallaxLayer> layers;
  SkyBands bands;  // the theme's, when the theme manager has a theme (taken before the first frame)

  // The last height applied and its band (the stop of `bands` it is at or past).
  float climbed = 0;
  int band = -1;

  void Start() override;
  void LateUpdate() override;
  // Lays the backdrop out for a camera at `cameraHeight`.
  void Apply(float cameraHeight);

  void WriteState(sky::StateWriter& out) const override;

 private:
  std::vector<float> cloudAlpha_;  // each cloud's own opacity, read before the first frame
  SkyBands::Look shown_;
  bool shownOnce_ = false;
  void Show(const SkyBands::Look& look);
};
