#pragma once
// AudioDevice: the SDL sound device that pulls the mix. Its callback runs on SDL's sound
// thread and only calls AudioMixer::Mix (which takes the mixer's lock).
#include <cstdint>

namespace sky {

class AudioMixer;

class AudioDevice {
 public:
  explicit AudioDevice(AudioMixer& mixer);
  // Closes the device (waiting for a callback in flight) and releases the sound subsystem.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts the sound subsystem and opens a mono float device at AudioClip::kSampleRate that
  // plays at once. False (one log line) when there is no usable driver or device.
  bool Open();
  bool isOpen() const { return id_ != 0; }
  // Stops (true) or restarts (false) the callback; SDL plays silence meanwhile.
  void SetPaused(bool paused);

 private:
  static void Callback(void* user, uint8_t* stream, int bytes);
  void Close();

  AudioMixer& mixer_;
  uint32_t id_ = 0;
  bool subsystem_ = false;
};

}  // namespace sky
