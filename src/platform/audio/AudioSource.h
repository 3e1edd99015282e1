#pragma once
// AudioSource: a behaviour that plays clips from a scene object. It has one main voice
// (Play) and any number of overlapping one-shots (PlayOneShot); volume, pitch and mute apply
// to all of them. Field changes reach voices that are already playing at the end of the
// frame (LateUpdate) and at once on Play / PlayOneShot. Disabling or removing the source
// stops all of its voices.
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace sky {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;  // what Play plays
  float volume = 1;                       // 0..1, for the main voice and the one-shots
  float pitch = 1;                        // playback rate: 2 = an octave up, twice as fast
  bool loop = false;                      // the main voice starts over at the clip end
  bool mute = false;                      // silent, while every voice keeps advancing
  // Play `clip` when the source is enabled; set it before the source awakes (in a template
  // build, or on an inactive object), since a source added to a live object enables at once.
  bool playOnAwake = false;

  // Starts `clip` from its start on the main voice (restarting it if it was playing); with
  // no clip it only ends the main voice.
  void Play();
  // An extra voice of `oneShot` at volume × volumeScale that plays to its end, overlapping
  // the main voice and other one-shots. Never loops.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // Ends the main voice and every one-shot of this source.
  void Stop();
  // Holds every voice where it is / lets them go on. isPlaying is false while held.
  void Pause();
  void UnPause();
  // The main voice or any one-shot is playing.
  bool isPlaying() const;
  // Position of the main voice in seconds of clip time (0 when it is not playing).
  float time() const;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  // clip (name), volume, pitch, loop, mute, isPlaying.
  void WriteState(StateWriter& out) const override;

 private:
  AudioMixer::SourceMix Current() const { return {volume, pitch, mute}; }
  // Pushes changed fields to the voices already playing.
  void Sync();

  VoiceId main_ = VoiceId::None;
  AudioMixer::SourceMix sent_;
  bool sentLoop_ = false;
};

}  // namespace sky
