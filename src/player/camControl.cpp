/*
 * Moves the camera once a frame in layers, each working on the position the one before it left:
 * the follow, the shake, the rock's return, and last the sound object, which copies the final
 * place. Outside calls only start an effect by setting its flag and first offset; LateUpdate plays
 * it out and clears the flag. Both rocks share rockRotation and camRockTimeOut.
 */
#include "player/camControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/pcControl.h"

using namespace sky;

void camControl::Awake() {
  rockRotation = {};
  soundManagerObj = gameObject().scene().Find("SoundManager");
  pcScript = gameObject().scene().FindObjectOfType<pcControl>();
}

void camControl::ApplyRotation() { transform().SetRotation(Quat::FromZ(rockRotation.z)); }

void camControl::DecayRoll() {
  rockRotation.z = Mathf::MoveTowards(rockRotation.z, 0, 50 * Time::deltaTime());
  ApplyRotation();
}

void camControl::LateUpdate() {
  const float dt = Time::deltaTime();
  if (target && !(pcScript && pcScript->dead)) {
    targetPos.y = target->transform().position().y + yOffset;
    // With lerpSpeed 2 the factor is 0.7 * dt. The whole vector is blended, so x and z left off by
    // a shake drift back to their fixed values too.
    Vec3 at = Vec3::Lerp(transform().position(), targetPos, Mathf::Clamp01(lerpSpeed * 0.35f * dt));
    // targetPos.y - yOffset is the character's own height, so with topRoom 14 and a character at
    // 100 the camera is held at 86 or higher.
    at.y = std::max(at.y, targetPos.y - yOffset - topRoom);
    transform().SetPosition(at);
  }
  if (shaking) Shake();
  if (camRock) {
    DecayRoll();
    transform().SetPosition(Vec3::Lerp(transform().position(), originalPos, Mathf::Clamp01(lerpSpeed * 2 * dt)));
    camRockTimeOut += dt;
    // The follow above pulls on the same position, so closeness to originalPos may not come; the
    // two second limit ends the rock anyway.
    if (std::fabs(transform().position().y - originalPos.y) < 1.2f || camRockTimeOut >= 2) {
      rockRotation = {};
      ApplyRotation();
      transform().SetPosition(originalPos);
      camRockTimeOut = 0;
      camRock = false;
    }
  }
  if (specialCamRock) {
    DecayRoll();
    camRockTimeOut += dt;
    if (camRockTimeOut >= 1) {
      rockRotation = {};
      ApplyRotation();
      camRockTimeOut = 0;
      specialCamRock = false;
    }
  }
  if (soundManagerObj) soundManagerObj->transform().SetPosition(transform().position());
}

void camControl::StartCamRock(float dist) {
  specialCamRock = false;
  const float d = Mathf::Clamp(dist, -8, 8);
  camRock = true;
  // The roll keeps its side but gets a size from 2 to 8: 0.5 gives 2, 20 gives 8, and 0 gives -2.
  rockRotation.z = d > 0 ? std::max(d, 2.f) : std::min(d, -2.f);
  originalPos = transform().position();
  ApplyRotation();
  transform().SetPosition(transform().position() + Vec3(0, 2, 0));
}

void camControl::StartSpecialCamRock(float dist) {
  const float d = Mathf::Clamp(dist, -8, 8);
  specialCamRock = true;
  // The roll leans against the side of the hit: 5 gives -5, while small distances get a fixed 3,
  // so 1 gives -3 and -1 gives 3.
  if (d <= -2 || d >= 2) rockRotation.z = -d;
  else if (d <= 0) rockRotation.z = 3;
  else rockRotation.z = -3;
  ApplyRotation();
}

void camControl::Reset() {
  if (!shaking && !camRock) return;
  shakeTimer = 0;
  shaking = false;
  transform().SetRotation(Quat::Identity());
  camRock = false;
  transform().SetPosition(originalPos);
  camRockTimeOut = 0;
}

void camControl::StartScreenShake() {
  shaking = true;
  shakeTimer = shakeTimerMax;
  targetShakePos = {Random::Range(-shakeXlimits * shakeTimer, shakeXlimits * shakeTimer),
                    Random::Range(-shakeYlimits * shakeTimer, shakeYlimits * shakeTimer), 0};
  transform().SetPosition(transform().position() + targetShakePos);
}

void camControl::Shake() {
  // The range scales with the time left, from 0.6 units at 0.4 s down to nothing, so the shake
  // fades out.
  targetShakePos = {Random::Range(-shakeXlimits * shakeTimer, shakeXlimits * shakeTimer),
                    Random::Range(-shakeYlimits * shakeTimer, shakeYlimits * shakeTimer), 0};
  transform().SetPosition(transform().position() + targetShakePos);
  shakeTimer -= Time::deltaTime();
  if (shakeTimer <= 0) {
    shaking = false;
    shakeTimer = 0;
    transform().SetRotation(Quat::FromZ(targetShakeRotation.z));
  }
}

void camControl::WriteState(StateWriter& out) const {
  out.Field("targetPos", targetPos);
  out.Field("lerpSpeed", lerpSpeed);
  out.Field("yOffset", yOffset);
  out.Field("shaking", shaking);
  out.Field("camRock", camRock);
  out.Field("specialCamRock", specialCamRock);
  out.Field("shakeTimer", shakeTimer);
  out.Field("originalPos", originalPos);
  out.Field("rockRotation", rockRotation);
  out.Field("camRockTimeOut", camRockTimeOut);
  out.Field("position", transform().position());
}
