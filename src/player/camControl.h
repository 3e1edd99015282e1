#pragma once
// camControl: drives the main camera. Follows the climb with a smooth lag, and gives impacts
// their feel: a camera rock (a roll with an upward jolt), a special rock (a roll alone) and a
// screen shake. Carries the sound manager's object along so sounds stay centred on the view.
// Runs after every per-frame update (LateUpdate), so it sees where the character ended up.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec3.h"

class pcControl;

class camControl : public sky::Component {
 public:
  sky::Ref<sky::GameObject> target;   // whose transform the camera follows vertically (the player)
  sky::Vec3 targetPos;                // x and z are the camera's fixed x and depth
  float lerpSpeed = 2;
  float yOffset = 30;
  // The highest the followed character may rise over the view's middle: past it the view
  // climbs with the character instead of lagging, so a fast climb keeps the view's upper part
  // (what comes from above) ahead of it. A character jumping on its floor never comes near it
  // (it rests yOffset under the middle), so the view, its kill zone and the sweeper stay put.
  float topRoom = 14;
  sky::Vec3 zeroVector;
  bool shaking = false;
  bool camRock = false;
  bool specialCamRock = false;
  float shakeTimerMax = 0.4f;
  float shakeTimer = 0.4f;
  float shakeYlimits = 1.5f;
  float shakeXlimits = 1.5f;
  sky::Vec3 originalPos;
  sky::Vec3 targetShakePos;
  sky::Vec3 targetShakeRotation;
  sky::Vec3 rockRotation;
  sky::Ref<sky::GameObject> soundManagerObj;  // the object named "SoundManager"
  sky::Ref<pcControl> pcScript;
  float camRockTimeOut = 0;

  void Awake() override;
  void LateUpdate() override;

  void StartCamRock(float dist);
  void StartSpecialCamRock(float dist);
  void Reset();
  void StartScreenShake();
  void Shake();

  void WriteState(sky::StateWriter& out) const override;

 private:
  void ApplyRotation();
  void DecayRoll();
};
