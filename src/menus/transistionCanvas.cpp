/*
 * Runs a screen cover and a flying figure as a small state machine driven by Update.
 * StartTransitionIn and StartTransitionOut only set flags; TransitionIn and TransitionOut then
 * move fadeColor.a frame by frame. The callback handed to StartTransitionIn runs when the cover is
 * complete, and the cover stays up until StartTransitionOut is called. The end of a fade-out
 * rearms the figure for its next flight.
 */
#include "menus/transistionCanvas.h"

#include "menus/SkinSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"

using namespace sky;

Ref<transistionCanvas> transistionCanvas::instance;

void transistionCanvas::Awake() {
  // An object that fails to claim the instance returns here, so it is not kept across scene loads.
  if (!Singleton::Claim(instance, *this)) return;
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void transistionCanvas::Start() {
  fadeColor.a = 0;
  if (fade) fade->color = fadeColor;
  // A whole number in (-500, 100]: 100 included, -500 excluded.
  ballOffScreen.y = float(Random::RangeInclusive(-499, 100));
  PlaceFigure();
}

void transistionCanvas::OnDestroy() { Singleton::Release(instance, *this); }

void transistionCanvas::Update() {
  if (fadingIn) TransitionIn();
  if (fadingOut) TransitionOut();
}

void transistionCanvas::StartTransitionIn(std::function<void()> callback) {
  currentAction = std::move(callback);
  // The alpha is not reset, so a fade-in that interrupts a fade-out goes on from the current
  // value.
  fadingIn = true;
  fadingOut = false;
  // What the cover goes over is on its way out (a scene to reload): from now on no touch
  // reaches it, or a revive bought in the last moment of a run would be paid and then lost.
  if (fade) fade->raycastTarget = true;
  PlaceFigure();
}

void transistionCanvas::StartTransitionOut() {
  fadingIn = false;
  fadingOut = true;
  if (fade) fade->raycastTarget = false;  // the new scene takes touches as it shows
}

void transistionCanvas::TransitionIn() {
  const float dt = Time::deltaTime();
  fadeColor.a += fadeSpeed * dt;
  if (fade) fade->color = fadeColor;
  // At fadeSpeed 2 the cover is opaque after 0.5 s and reaches 1.5 after 0.75 s, so the screen
  // stays covered for about 0.25 s before the callback.
  if (fadeColor.a >= 1.5f) {
    fadingIn = false;
    // Back to 1, so the fade-out shows from its first frame and covering() stays true until then.
    fadeColor.a = 1;
    if (fade) fade->color = fadeColor;
    // Moved into a local first, so a callback that starts another transition does not overwrite
    // the function being run.
    if (auto action = std::move(currentAction)) action();
  }
  if (movementTransform) {
    Transform& t = movementTransform->transform();
    t.SetLocalRotationZ(t.localRotationZ() + ballRotateSpeed * dt);
    movementTransform->anchoredPosition += ballTravelArc * dt;
  }
  ballTravelArc.y -= gravity;
}

void transistionCanvas::TransitionOut() {
  // Twice the fade-in rate: 4 per second takes the alpha from 1 to 0 in about 0.25 s.
  fadeColor.a -= 2 * fadeSpeed * Time::deltaTime();
  if (fade) fade->color = fadeColor;
  if (fadeColor.a > 0) return;
  fadingOut = false;
  fadeColor.a = 0;
  if (fade) fade->color = fadeColor;
  ballOffScreen.y = float(Random::RangeInclusive(-299, 100));
  // Start side, flight direction and spin change sign together; flipping only the start would send
  // the figure away from the screen.
  if (Random::value() >= 0.45f) {
    ballOffScreen.x = -ballOffScreen.x;
    ballTravelArc.x = -ballTravelArc.x;
    ballRotateSpeed = -ballRotateSpeed;
  }
  PlaceFigure();
  // Gravity has pulled this down during the flight, so the upward speed is set anew.
  ballTravelArc.y = 1300;
}

void transistionCanvas::PlaceFigure() {
  if (movementTransform) movementTransform->anchoredPosition = ballOffScreen;
}

void transistionCanvas::ChangeImage(const std::vector<Sprite>& newImage) {
  // A short set is ignored and the figure keeps its present look.
  if (int(newImage.size()) < SkinSet::kSpriteCount) return;
  for (int i = 0; i < 8; ++i)
    if (skinImages[size_t(i)]) skinImages[size_t(i)]->sprite = newImage[size_t(SkinSet::kSlotSprite[i])];
}

void transistionCanvas::IntroToScene() { StartCoroutine("SpecialFade", SpecialFade()); }

Coroutine transistionCanvas::SpecialFade() {
  fadeColor.a = 1;
  while (fadeColor.a > 0) {
    fadeColor.a -= fadeSpeed * Time::deltaTime();
    co_await NextFrame();
  }
}

void transistionCanvas::WriteState(StateWriter& out) const {
  out.Field("fadingIn", fadingIn);
  out.Field("fadingOut", fadingOut);
  out.Field("alpha", fadeColor.a);
  out.Field("ballOffScreen", ballOffScreen);
  out.Field("ballTravelArc", ballTravelArc);
}
