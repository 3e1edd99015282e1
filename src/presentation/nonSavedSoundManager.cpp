/*
 * Plays the click on its own source but reads the mute switch from soundManager's.
 */
#include "presentation/nonSavedSoundManager.h"

#include "platform/core/GameObject.h"
#include "presentation/soundManager.h"

using namespace sky;

void nonSavedSoundManager::Start() { SFXsource = gameObject().GetComponent<AudioSource>(); }

void nonSavedSoundManager::PlayClick() {
  // Without that source there is no switch to read, so the click stays silent.
  if (!soundManager::instance || !soundManager::instance->SFXsource) return;
  if (soundManager::instance->SFXsource->mute || !SFXsource) return;
  SFXsource->PlayOneShot(click, 0.5f);
}
