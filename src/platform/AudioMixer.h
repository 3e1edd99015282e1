#pragma once
// AudioMixer: mixes every playing sound (placeholder until the SDL mixer lands).
namespace sky {

class AudioMixer {
 public:
  AudioMixer();
  ~AudioMixer();
  static AudioMixer* current();
  // Opens the sound device; false means silent play (never fatal).
  bool OpenDevice();
  // Without a device, advances every voice by `dt` seconds so their state stays right.
  void Advance(float dt);
  // Silences and holds everything (background, minimised) or resumes.
  void SetPaused(bool paused);
};

}  // namespace sky
