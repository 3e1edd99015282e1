#pragma once
// AudioMixer: every playing sound as a list of voices, mixed into one mono stream at
// AudioClip::kSampleRate. A voice belongs to a source (an AudioSource's instance id): each
// source has at most one main voice (Play) and any number of one-shots (PlayOneShot).
//
// With a sound device the device's callback mixes and advances the voices on SDL's sound
// thread; every member here takes the mixer's lock, so the game thread may call them at any
// time. Without a device the engine calls Advance once a frame, so voices end and report
// their positions exactly as they would with sound.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace sky {

class AudioClip;
class AudioDevice;

// A handle to one voice; stays valid (and reports "not playing") after the voice ends.
enum class VoiceId : uint64_t { None = 0 };

enum class VoiceKind {
  Main,     // the source's own voice: starting another replaces it
  OneShot,  // an extra voice that plays to its end; the first to go when voices run out
};

class AudioMixer {
 public:
  // More voices than this at once and the oldest one-shot (else the oldest voice) is dropped,
  // so a burst of one-shots cannot swamp the mix.
  static constexpr int kMaxVoices = 32;
  // The loudest sample Mix writes (just under full scale), and how fast its limiter lets go.
  static constexpr float kCeiling = 0.99f;
  static constexpr float kLimiterReleaseSeconds = 0.05f;

  // What a source applies to all of its voices.
  struct SourceMix {
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate: 2 = an octave up and twice as fast; below 0 counts as 0
    bool mute = false; // silent, but the voices keep advancing
  };

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  // The mixer of the running engine (the last one made), or nullptr: set by the constructor,
  // cleared by the destructor. Global because an AudioSource plays, stops and pauses from its
  // own calls (Play, OnDisable) with no engine in hand; it finds the mixer here each time.
  static AudioMixer* current();

  // Opens the sound device; false means silent play (logged once, never fatal).
  bool OpenDevice();
  // The same without waiting: the device opens on a thread of its own (see AudioDevice) and
  // plays once it is ready; until then hasDevice() is false and voices advance silently.
  void OpenDeviceInBackground();
  // Logs how a background open went, once it has finished (call it on the main thread).
  void LogDeviceOutcome();
  // A device is open and pulling the mix.
  bool hasDevice() const;

  // Starts `clip` from its start for `source`. A Main voice replaces the source's current
  // main voice. The voice's volume is mix.volume × volumeScale. None for an empty clip, and
  // for a one-shot asked for while the mixer is paused (it is dropped, not kept for later; a
  // main voice is kept and starts when the mixer resumes).
  VoiceId Play(long source, std::shared_ptr<const AudioClip> clip, VoiceKind kind, const SourceMix& mix,
               bool loop = false, float volumeScale = 1);
  // Applies new volume, pitch and mute to every voice of `source` (one-shots keep their scale).
  void SetSourceMix(long source, const SourceMix& mix);
  void SetLoop(VoiceId voice, bool loop);
  void Stop(VoiceId voice);
  // Ends every voice of `source`, one-shots included.
  void StopSource(long source);
  // Holds (true) or resumes (false) every voice of `source`; held voices are silent and count
  // as not playing.
  void PauseSource(long source, bool paused);

  bool IsPlaying(VoiceId voice) const;
  // Any voice of `source` playing (not held).
  bool IsSourcePlaying(long source) const;
  // Read position of the voice in seconds of clip time; 0 once it has ended.
  double Position(VoiceId voice) const;
  int voiceCount() const;

  // Writes `frames` mono samples: every audible voice read with linear interpolation at its
  // fractional position, scaled by its volume and summed; then advances the voices, ending
  // non-looping ones at their clip's end. The sum goes through a limiter: a sample that would
  // pass kCeiling turns the gain down at once, just enough, and the gain comes back to 1 over
  // about kLimiterReleaseSeconds; below the ceiling the sum passes unchanged. So the output
  // never clips, however many voices sound. Zeros, and nothing moves, while paused. The
  // device callback calls this; tests call it directly.
  void Mix(float* out, int frames);
  // Moves every voice on by `dt` seconds as Mix would (silent play, no samples made).
  void Advance(float dt);

  // Silences and holds everything (background, minimised) or resumes.
  void SetPaused(bool paused);
  bool paused() const;
  // The game's sound switch: silences the output while voices keep advancing. Separate from
  // each source's own mute.
  void SetMasterMute(bool mute);

 private:
  struct Voice {
    VoiceId id;
    long source;
    std::shared_ptr<const AudioClip> clip;
    double position;  // fractional sample index into the clip
    float rate;       // samples advanced per output sample (the pitch)
    float volume;     // source volume × scale
    float scale;      // the one-shot's volume scale (1 for main voices)
    bool mute;
    bool loop;
    bool held;
    VoiceKind kind;
  };
  // Moves the voice by `samples` clip samples; false when a non-looping voice has ended.
  static bool Step(Voice& v, double samples);
  const Voice* Find(VoiceId voice) const;
  void MakeRoom();
  void Limit(float* out, int frames);

  mutable std::mutex lock_;
  std::vector<Voice> voices_;
  uint64_t nextId_ = 1;
  bool paused_ = false;
  bool masterMute_ = false;
  float limiterGain_ = 1;  // the limiter's gain, carried from one buffer to the next
  // Last member: destroyed first, so the callback is gone before the voices are.
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace sky
