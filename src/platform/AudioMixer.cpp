/*
 * Keeps the most recently built mixer reachable through current(); no device opens, so play is
 * silent.
 */
#include "platform/AudioMixer.h"

namespace sky {
namespace {
AudioMixer* gCurrent = nullptr;
}
AudioMixer::AudioMixer() { gCurrent = this; }
AudioMixer::~AudioMixer() {
  // Destroying an older mixer leaves a newer one current.
  if (gCurrent == this) gCurrent = nullptr;
}
AudioMixer* AudioMixer::current() { return gCurrent; }
bool AudioMixer::OpenDevice() { return false; }
void AudioMixer::Advance(float) {}
void AudioMixer::SetPaused(bool) {}
}  // namespace sky
