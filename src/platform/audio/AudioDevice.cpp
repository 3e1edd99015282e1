/*
 * Opens an SDL playback device whose callback fills each buffer from the mixer, on the calling
 * thread or on one of its own. Both ways use OpenDevice, which returns an empty string on success
 * and the failure text otherwise. Open logs that text at once, while a background open leaves it
 * in outcome_ until TakeOutcome collects it. lock_ keeps a pause request and the moment of opening
 * consistent across the two threads.
 */
#include "platform/audio/internal/AudioDevice.h"

#include <SDL.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace sky {

AudioDevice::AudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

AudioDevice::~AudioDevice() {
  // The opener thread works on this object, so it must have ended before Close clears the fields
  // it sets.
  if (opener_) SDL_WaitThread(opener_, nullptr);
  Close();
}

bool AudioDevice::Open() {
  if (isOpen()) return true;
  const std::string failure = OpenDevice();
  if (!failure.empty()) Log::Info(failure);
  return failure.empty();
}

void AudioDevice::OpenInBackground() {
  if (isOpen() || opener_) return;
  // An SDL thread, so SDL frees what it keeps per thread (its error text) when it ends.
  opener_ = SDL_CreateThread(
      [](void* self) {
        auto* device = static_cast<AudioDevice*>(self);
        device->outcome_ = device->OpenDevice();
        // Set after outcome_ is written; the release pairs with the acquire in TakeOutcome, so
        // whoever sees true can read the text.
        device->opened_.store(true, std::memory_order_release);
        return 0;
      },
      "skyclimb audio open", this);
  if (!opener_) {  // no thread: open here, as Open does
    outcome_ = OpenDevice();
    opened_.store(true, std::memory_order_release);
  }
}

bool AudioDevice::TakeOutcome(std::string& line) {
  if (outcomeTaken_ || !opened_.load(std::memory_order_acquire)) return false;
  if (opener_) SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
  outcomeTaken_ = true;
  line = outcome_;
  return true;
}

std::string AudioDevice::OpenDevice() {
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no sound: ") + SDL_GetError();
    subsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  // 1024 samples at 44100 a second is about 23 ms of sound per callback.
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the callback always
  // sees mono float at our rate.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    std::string failure = std::string("no sound: ") + SDL_GetError();
    Close();
    return failure;
  }
  std::lock_guard guard(lock_);
  id_ = id;
  // SDL opens a device paused, so this call starts it. A pause requested while the device was
  // still opening is in paused_ and takes effect here.
  SDL_PauseAudioDevice(id_, paused_ ? 1 : 0);
  open_.store(true, std::memory_order_release);
  return "";
}

void AudioDevice::SetPaused(bool paused) {
  std::lock_guard guard(lock_);
  // Remembered even with no device open, for OpenDevice to apply later.
  paused_ = paused;
  if (isOpen()) SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

void AudioDevice::Close() {
  open_.store(false, std::memory_order_release);
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  id_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void AudioDevice::Callback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(user);
  // Mono floats make one frame four bytes: 4096 bytes are 1024 frames.
  self->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

}  // namespace sky
