#pragma once
// Camera: an orthographic view of the world onto the 720x1280 logical screen. Its position
// and rotation about z come from its transform; the view is 2 * orthographicSize world units
// tall and 9:16 of that wide. The renderer draws through Camera::main().
//
// Three spaces meet here:
//   world     world units, y up
//   viewport  (0, 0) bottom left to (1, 1) top right of the view, y up
//   screen    logical pixels, (0, 0) top left to (720, 1280) bottom right, y down
// z is carried along: a viewport or screen point's z is its distance in front of the camera.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace sky {

class Camera : public Component {
 public:
  static constexpr float kScreenWidth = 720.f;
  static constexpr float kScreenHeight = 1280.f;
  // Half the view height in world units; the default makes the view 50 units wide.
  static constexpr float kDefaultOrthographicSize = 50.f * kScreenHeight / kScreenWidth / 2.f;
  static constexpr Color kDefaultBackground = Color::Hex(0x8ccbea);

  float orthographicSize = kDefaultOrthographicSize;
  Color backgroundColor = kDefaultBackground;

  ~Camera() override;

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
  // Cameras list themselves while enabled (one list for the process, as the draw list is), so
  // game code that asks where the view is (wrap-around, patrols, the agent) needs no renderer.
  static Camera* main();

  float viewHeight() const { return 2.f * orthographicSize; }
  float viewWidth() const { return viewHeight() * kScreenWidth / kScreenHeight; }

  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screenPx) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The map from world units to logical screen pixels for this camera now.
  Transform::Affine worldToScreen() const;
  // The same map for a camera at `position` turned by `degrees` about z.
  static Transform::Affine WorldToScreen(Vec2 position, float degrees, float orthographicSize);

  void OnEnable() override;
  void OnDisable() override;
  void WriteState(StateWriter& out) const override;
};

}  // namespace sky
