/*
 * Polls the keyboard on each update and plays the matching state on the animator.
 */
#include "presentation/animationtester.h"

#include "platform/animation/StateId.h"
#include "platform/input/Keyboard.h"

using namespace sky;

namespace {
// The knight's animator states, one per digit key.
constexpr StateId kRunState{"pc_NewRun"};
constexpr StateId kJumpState{"pc_NewJump"};
constexpr StateId kDoubleJumpState{"pc_DoubleJump"};
}  // namespace

void animationtester::Update() {
  if (!anim) return;
  // The three checks are independent: if two keys go down in the same frame, both Play calls run,
  // the higher digit's last.
  if (Keyboard::GetKeyDown(KeyCode::Alpha1)) anim->Play(kRunState);
  if (Keyboard::GetKeyDown(KeyCode::Alpha2)) anim->Play(kJumpState);
  if (Keyboard::GetKeyDown(KeyCode::Alpha3)) anim->Play(kDoubleJumpState);
}
