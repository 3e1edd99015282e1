#pragma once
// transistionCanvas: a full-screen cover kept across scene loads. StartTransitionIn fades the
// cover in while a character figure flies across the screen in an arc, and calls back once
// the screen has been covered for a moment (the menu loads the game scene there); the cover
// takes every touch from then on. StartTransitionOut lets touches through, fades it out again
// and arms the figure for the next time, from a random height and, about every other time,
// from the other side.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class transistionCanvas : public sky::Component {
 public:
  static sky::Ref<transistionCanvas> instance;

  sky::Ref<sky::RectTransform> movementTransform;  // the flying figure
  std::array<sky::Ref<sky::Image>, 8> skinImages;  // its parts: body, hat, arms, hands, legs
  sky::Ref<sky::Image> fade;                        // the cover
  sky::Color fadeColor = sky::Color(1, 1, 1, 1);    // its alpha is the fade state (up to 1.5)

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartTransitionIn(std::function<void()> callback);
  void StartTransitionOut();
  // Dresses the figure from a skin's five sprites.
  void ChangeImage(const std::vector<sky::Sprite>& newImage);
  // A fade of the stored alpha from 1 down to 0 (the cover's colour is left as it is).
  void IntroToScene();

  // The cover is up or going up: a fade-in runs, or it has completed and no fade-out began.
  bool covering() const { return fadingIn || (!fadingOut && fadeColor.a > 0); }
  float alpha() const { return fadeColor.a; }
  sky::Vec2 ballStart() const { return ballOffScreen; }
  sky::Vec2 ballVelocity() const { return ballTravelArc; }

  void WriteState(sky::StateWriter& out) const override;

 private:
  void TransitionIn();
  void TransitionOut();
  sky::Coroutine SpecialFade();
  void PlaceFigure();

  bool fadingIn = false, fadingOut = false;
  float fadeSpeed = 2;
  std::function<void()> currentAction;
  sky::Vec2 ballOffScreen{-520, 100};
  sky::Vec2 ballTravelArc{1100, 1100};
  float ballRotateSpeed = 25;
  float gravity = 60;
};
