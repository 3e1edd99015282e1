#pragma once
// animationtester: a development aid, kept out of the shipped scene. The digit keys 1, 2 and 3
// of the keyboard's main row play the knight's run, jump and double-jump states on `anim`.
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class animationtester : public sky::Component {
 public:
  sky::Ref<sky::Animator> anim;

  void Update() override;
};
