/*
 * Turns the run's pause flag, read once a frame, into two moments: the first paused call switches
 * components off and lists them, and the first unpaused call switches the listed ones on again.
 * Calls in between only report the flag.
 */
#include "enemies/PauseHold.h"

#include "enemies/RunPause.h"
#include "platform/animation/Animator.h"
#include "presentation/SpriteFlipbook.h"

using namespace sky;

bool PauseHold::Paused(GameObject& root) {
  const bool paused = RunPaused();
  if (paused && !holding_) Hold(root);
  if (!paused && holding_) Release();
  return paused;
}

void PauseHold::Hold(GameObject& root) {
  holding_ = true;
  auto hold = [this](Component* c) {
    if (!c->enabled()) return;  // switched off by someone else: theirs to switch on
    c->SetEnabled(false);
    held_.emplace_back(c);
  };
  for (Animator* a : root.GetComponentsInChildren<Animator>()) hold(a);
  for (SpriteFlipbook* f : root.GetComponentsInChildren<SpriteFlipbook>()) hold(f);
}

void PauseHold::Release() {
  holding_ = false;
  // A listed component may be gone by the time the pause ends; its reference then tests false and
  // is skipped.
  for (const Ref<Component>& c : held_)
    if (c) c->SetEnabled(true);
  held_.clear();
}
