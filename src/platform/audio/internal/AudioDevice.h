#pragma once
// AudioDevice: the SDL sound device that pulls the mix. Its callback runs on SDL's sound
// thread and only calls AudioMixer::Mix (which takes the mixer's lock).
//
// Starting SDL's sound can take a tenth of a second (with no sound card, ALSA's device
// search waits that long), so a window opens it on a thread of its own, off the path to the
// first frame: OpenInBackground returns at once and the device starts playing when it is
// ready. Start the video first: SDL's subsystems must not start on two threads at once.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

struct SDL_Thread;

namespace sky {

class AudioMixer;

class AudioDevice {
 public:
  explicit AudioDevice(AudioMixer& mixer);
  // Waits for a background open, then closes the device (waiting for a callback in flight)
  // and releases the sound subsystem.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts the sound subsystem and opens a mono float device at AudioClip::kSampleRate that
  // plays at once (unless paused). False (one log line) when there is no usable driver or device.
  bool Open();
  // The same on a thread of its own; isOpen() turns true once it has worked. The outcome's
  // log line waits for TakeOutcome (the log is the main thread's).
  void OpenInBackground();
  // Once a background open has finished: true, once, with its log line ("" when it worked).
  bool TakeOutcome(std::string& line);
  bool isOpen() const { return open_.load(std::memory_order_acquire); }
  // Stops (true) or restarts (false) the callback; SDL plays silence meanwhile. Also before
  // a background open has finished: the device starts in the state asked for last.
  void SetPaused(bool paused);

 private:
  static void Callback(void* user, uint8_t* stream, int bytes);
  // Opens the device; "" or the reason it failed. Logs nothing.
  std::string OpenDevice();
  void Close();

  AudioMixer& mixer_;
  uint32_t id_ = 0;
  bool subsystem_ = false;
  std::atomic<bool> open_{false};
  std::mutex lock_;          // guards paused_ and the start of playing against SetPaused
  bool paused_ = false;
  SDL_Thread* opener_ = nullptr;
  std::atomic<bool> opened_{false};  // the background open has finished
  bool outcomeTaken_ = false;
  std::string outcome_;      // written by the opener before opened_
};

}  // namespace sky
