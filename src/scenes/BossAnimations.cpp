/*
 * Builds, in code, the two state machines that animate the dragon: one for its head, one for its
 * pair of hands. Each builder keys its clips by object path and property, adds them as states,
 * then wires the triggers named in BossNames to them. The head is two sprites, closed and open, so
 * every head clip has to say which of them shows. Each call makes fresh clips and a fresh
 * controller, shared out as const.
 */
#include "scenes/BossAnimations.h"

#include "enemies/BossNames.h"
#include "platform/animation/AnimationClip.h"

using namespace sky;

namespace bossAnimations {
namespace {
using Clip = std::shared_ptr<AnimationClip>;

Clip Make(const char* name, float length, bool loop) { return std::make_shared<AnimationClip>(name, length, loop); }

void Shown(AnimationClip& clip, const char* path, float t, bool shown) {
  // Visibility is keyed as 1 or 0, and the step curve holds each value until the next key instead
  // of sliding through fractions.
  clip.AddKey(path, "spriteEnabled", t, shown ? 1.f : 0.f).SetInterpolation(CurveInterpolation::Step);
}
// The head's pose over a clip: the open jaws from its start until `until`, then closed.
void Jaws(AnimationClip& clip, float until) {
  Shown(clip, kHeadClosed, 0, false);
  Shown(clip, kHeadOpen, 0, true);
  // Both poses switch at the same time, so one head shows at every moment: with `until` at 0.3 in
  // the 0.35 second shoot clip, the last 0.05 seconds are closed.
  Shown(clip, kHeadClosed, until, true);
  Shown(clip, kHeadOpen, until, false);
}
// The closed head throughout.
void Closed(AnimationClip& clip) {
  // A hit can cut a shot short while the jaws are still open, so both poses are keyed here too.
  Shown(clip, kHeadClosed, 0, true);
  Shown(clip, kHeadOpen, 0, false);
}
}  // namespace

std::shared_ptr<const AnimatorController> DragonHead() {
  // A slow breath: the head swells a little and settles.
  Clip idle = Make("idle", 1.6f, true);
  idle->AddKey(kHeadClosed, "localScale.y", 0, 1);
  idle->AddKey(kHeadClosed, "localScale.y", 0.8f, 1.05f);
  // The last key repeats the first, so the loop restarts without a jump.
  idle->AddKey(kHeadClosed, "localScale.y", 1.6f, 1);
  Closed(*idle);
  // The wind-up: the jaws glow a moment before the fireball leaves them.
  Clip shoot = Make("shoot", 0.35f, false);
  Jaws(*shoot, 0.3f);
  shoot->AddKey(kHeadOpen, "localScale.y", 0, 1.15f);
  shoot->AddKey(kHeadOpen, "localScale.y", 0.3f, 1);
  // The recoil: squashed and blinking.
  Clip getHit = Make("getHit", 0.4f, false);
  Closed(*getHit);
  getHit->AddKey(kHeadClosed, "localScale.x", 0, 1.25f);
  getHit->AddKey(kHeadClosed, "localScale.x", 0.4f, 1);
  // Alpha goes 0.3, 1, 0.3, 1 at 0, 0.1, 0.2 and 0.3 seconds: two blinks, ending opaque.
  for (int i = 0; i < 4; ++i)
    getHit->AddKey(kHeadClosed, "color.a", float(i) * 0.1f, i % 2 ? 1.f : 0.3f).SetInterpolation(CurveInterpolation::Step);
  getHit->AddKey(kHeadClosed, "color.a", 0.4f, 1).SetInterpolation(CurveInterpolation::Step);
  // Death: the head droops to one side and fades; then the shower.
  Clip death = Make("death", kDeathClip, false);
  Shown(*death, kHeadClosed, 0, false);
  Shown(*death, kHeadOpen, 0, true);
  death->AddKey(kHeadOpen, "localRotationZ", 0, 0);
  death->AddKey(kHeadOpen, "localRotationZ", kDeathClip, 25);
  death->AddKey(kHeadOpen, "color.a", 0, 1);
  death->AddKey(kHeadOpen, "color.a", kDeathClip, 0.35f);
  death->AddEvent(kDeathClip, BossNames::kStartShowerCoins);

  auto c = std::make_shared<AnimatorController>();
  c->AddState("dragonHead_idle", idle);
  c->AddState("dragonHead_shoot", shoot);
  c->AddState("dragonHead_getHit", getHit);
  c->AddState("dragonHead_death", death);
  c->AddAnyStateTransition("dragonHead_shoot", BossNames::kShoot);
  c->AddAnyStateTransition("dragonHead_getHit", BossNames::kGetHit);
  c->AddAnyStateTransition("dragonHead_death", BossNames::kDeath);
  // No trigger is named: shoot and getHit fall back to idle on their own, while death has no such
  // way out.
  c->AddTransition("dragonHead_shoot", "dragonHead_idle", "", true);
  c->AddTransition("dragonHead_getHit", "dragonHead_idle", "", true);
  return c;
}

std::shared_ptr<const AnimatorController> DragonHands() {
  Clip idle = Make("idle", 1.6f, true);
  for (auto [path, phase] : {std::pair{kHandLeft, 0.f}, std::pair{kHandRight, 0.8f}}) {
    // The hands bob half a cycle apart: the left starts at 0 as the right starts at -0.6, and they
    // swap at 0.8 seconds. Only the sign of `phase` is used.
    idle->AddKey(path, "localPosition.y", 0, phase > 0 ? -0.6f : 0);
    idle->AddKey(path, "localPosition.y", 0.8f, phase > 0 ? 0 : -0.6f);
    idle->AddKey(path, "localPosition.y", 1.6f, phase > 0 ? -0.6f : 0);
  }
  // Leaning into the way they travel: both claws tilt and swing a little ahead.
  auto Lean = [](const char* name, float side) {
    Clip clip = Make(name, 0.3f, false);
    for (const char* path : {kHandLeft, kHandRight}) {
      clip->AddKey(path, "localRotationZ", 0, 0);
      // Side -1 (moveLeft) turns the claws to +18 degrees, side 1 to -18.
      clip->AddKey(path, "localRotationZ", 0.3f, -18 * side);
    }
    return clip;
  };
  // This length equals kDeathClip but is written out, so changing one leaves the other behind.
  Clip die = Make("die", 1.2f, false);
  for (const char* path : {kHandLeft, kHandRight}) {
    die->AddKey(path, "localPosition.y", 0, 0);
    die->AddKey(path, "localPosition.y", 1.2f, -6);
    die->AddKey(path, "color.a", 0, 1);
    die->AddKey(path, "color.a", 1.2f, 0.3f);
  }
  auto c = std::make_shared<AnimatorController>();
  c->AddState("dragonHands_idle", idle);
  c->AddState("dragonHands_moveLeft", Lean("moveLeft", -1));
  c->AddState("dragonHands_moveRight", Lean("moveRight", 1));
  c->AddState("dragonHands_die", die);
  c->AddAnyStateTransition("dragonHands_moveLeft", BossNames::kMoveLeft);
  c->AddAnyStateTransition("dragonHands_moveRight", BossNames::kMoveRight);
  c->AddAnyStateTransition("dragonHands_die", BossNames::kDie);
  return c;
}

}  // namespace bossAnimations
