#pragma once
// soundManager: plays every effect by its clip id (SoundClip), the footsteps, and owns the game-wide sound
// switch (saved as "soundOn"). Lives on the scene object "SoundManager"; reached through
// `instance`.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "presentation/SoundClip.h"

class soundManager : public sky::Component {
 public:
  static sky::Ref<soundManager> instance;
  // The saved sound switch: exactly 1 means sound on (the default).
  static constexpr const char* kSoundOnKey = "soundOn";

  sky::Ref<sky::AudioSource> BGMsource;
  sky::Ref<sky::AudioSource> SFXsource;
  sky::Ref<sky::AudioSource> FootStepSource;
  // The 13 effects in table order: coinSound, buttStomp, whoosh, cannon, rocket, jump, punch,
  // enterCannon, death, buttonClick, poof, swim, crunch.
  std::vector<std::shared_ptr<const sky::AudioClip>> clips;
  std::shared_ptr<const sky::AudioClip> footStep;
  // The named effects by clip id, filled from `clips` before the first frame (empty until then).
  std::array<std::shared_ptr<const sky::AudioClip>, soundClips::kCount> soundLibrary;
  sky::Ref<sky::Image> sfxButton;
  sky::Ref<sky::Image> sfxPauseScreenButton;
  std::vector<sky::Sprite> sfxToggleSprites;  // 0: sound off, 1: sound on

  // The clip names in table order.
  static const std::vector<std::string>& ClipNames();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Plays the effect once on SFXsource ("coinSound" always at 0.25), then draws the source's
  // next pitch in [0.95, 1]. Before the library is filled nothing plays.
  void PlayClip(SoundClip clip, float vol);
  void PlayStep();
  void PlayLoudStep();
  void PlayClick();
  // The music source takes the library clip of that name and plays; an unknown name does nothing.
  void SetBgm(std::string_view clip);
  void StopBGM();
  // Flips the mute of the three sources; saves "soundOn"; returns whether effects are muted.
  bool ToggleSFX();

  void WriteState(sky::StateWriter& out) const override;

 private:
  void SoundCheck();
  void ShowSwitch(int spriteIndex);
  void Step(float volume);
};
