#pragma once
// nonSavedSoundManager: a minimal click player for the character select grid. It follows the
// game's sound switch (the sound manager's effects source) without owning it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class nonSavedSoundManager : public sky::Component {
 public:
  sky::Ref<sky::AudioSource> SFXsource;  // taken from this object before the first frame
  std::shared_ptr<const sky::AudioClip> click;

  void Start() override;
  // One click at volume 0.5, unless the game's effects are muted.
  void PlayClick();
};
