#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace sky {

AudioDevice::AudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
  if (isOpen()) return true;
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Info(std::string("no sound: ") + SDL_GetError());
      return false;
    }
    subsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the callback always
  // sees mono float at our rate.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id_ == 0) {
    Log::Info(std::string("no sound: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_PauseAudioDevice(id_, 0);
  return true;
}

void AudioDevice::SetPaused(bool paused) {
  if (isOpen()) SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

void AudioDevice::Close() {
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  id_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void AudioDevice::Callback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(user);
  self->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

}  // namespace sky
