/*
 * Keeps the playing voices in one list and turns them into sound or into silent progress. The game
 * thread adds, changes and removes voices by id or by source, while Mix, called by the device
 * callback, reads their clips, moves them on and hands the sum to Limit. Advance moves the same
 * voices without making samples. Both drop a voice once it has run past its clip's end, so a
 * finished sound is simply absent from the list. The voices, flags and limiter gain are shared
 * between threads under lock_; device_ is handled outside it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/internal/AudioDevice.h"
#include "platform/core/Log.h"

namespace sky {
namespace {
AudioMixer* gCurrent = nullptr;

// A NaN pitch also gives 0, as the comparison fails. The rate must not be negative: Mix turns the
// position into an unsigned index.
float Rate(float pitch) { return pitch > 0 ? pitch : 0; }
float Volume(float volume) { return std::clamp(volume, 0.f, 1.f); }
}  // namespace

AudioMixer::AudioMixer() {
  // MakeRoom runs before every push, so the list never outgrows this and the sound thread
  // never reallocates it.
  voices_.reserve(kMaxVoices);
  gCurrent = this;
}

AudioMixer::~AudioMixer() {
  device_.reset();
  // Destroying an older mixer leaves a newer one registered.
  if (gCurrent == this) gCurrent = nullptr;
}

AudioMixer* AudioMixer::current() { return gCurrent; }

bool AudioMixer::OpenDevice() {
  // A background open still under way gives false here rather than starting a second device.
  if (device_) return hasDevice();
  // Held locally until it opens, so a failure leaves device_ null and a later call can try again.
  auto device = std::make_unique<AudioDevice>(*this);
  device->SetPaused(paused());
  if (!device->Open()) return false;
  device_ = std::move(device);
  return true;
}

void AudioMixer::OpenDeviceInBackground() {
  if (device_) return;
  device_ = std::make_unique<AudioDevice>(*this);
  device_->SetPaused(paused());
  device_->OpenInBackground();
}

bool AudioMixer::hasDevice() const { return device_ && device_->isOpen(); }

void AudioMixer::LogDeviceOutcome() {
  std::string line;
  if (device_ && device_->TakeOutcome(line) && !line.empty()) Log::Info(line);
}

VoiceId AudioMixer::Play(long source, std::shared_ptr<const AudioClip> clip, VoiceKind kind, const SourceMix& mix,
                         bool loop, float volumeScale) {
  if (!clip || clip->sampleCount() == 0) return VoiceId::None;
  std::lock_guard guard(lock_);
  // Held in the background, a one-shot is dropped rather than saved up: a pile of them all
  // starting on return would be a loud burst of sounds that belong to no moment.
  if (paused_ && kind == VoiceKind::OneShot) return VoiceId::None;
  // Done before MakeRoom so that a restart costs no other voice: with 32 voices, replacing a main
  // one leaves 31 and nothing else is dropped.
  if (kind == VoiceKind::Main)
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source && v.kind == VoiceKind::Main; });
  MakeRoom();
  const VoiceId id{nextId_++};
  const float scale = std::max(volumeScale, 0.f);
  // The scale is kept beside the product so SetSourceMix can work the volume out afresh: 0.5 ×
  // scale 0.8 gives 0.4, and a later source volume of 1 gives 0.8. Only the source volume is
  // clamped to 1, not the scale.
  voices_.push_back(Voice{id, source, std::move(clip), 0.0, Rate(mix.pitch), Volume(mix.volume) * scale, scale,
                          mix.mute, loop && kind == VoiceKind::Main, false, kind});
  return id;
}

// The caller holds lock_. One removal is enough, as each Play pushes one voice.
void AudioMixer::MakeRoom() {
  if (int(voices_.size()) < kMaxVoices) return;
  // Voices sit in start order, so the first one-shot found is the oldest.
  auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.kind == VoiceKind::OneShot; });
  voices_.erase(victim != voices_.end() ? victim : voices_.begin());
}

void AudioMixer::SetSourceMix(long source, const SourceMix& mix) {
  std::lock_guard guard(lock_);
  for (Voice& v : voices_) {
    if (v.source != source) continue;
    v.rate = Rate(mix.pitch);
    v.volume = Volume(mix.volume) * v.scale;
    v.mute = mix.mute;
  }
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard guard(lock_);
  for (Voice& v : voices_)
    if (v.id == voice) v.loop = loop;
}

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard guard(lock_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopSource(long source) {
  std::lock_guard guard(lock_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void AudioMixer::PauseSource(long source, bool paused) {
  std::lock_guard guard(lock_);
  for (Voice& v : voices_)
    if (v.source == source) v.held = paused;
}

// The pointer is good only while the caller holds lock_; any push or erase may move the voices.
const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard guard(lock_);
  const Voice* v = Find(voice);
  return v && !v->held;
}

bool AudioMixer::IsSourcePlaying(long source) const {
  std::lock_guard guard(lock_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source && !v.held; });
}

double AudioMixer::Position(VoiceId voice) const {
  std::lock_guard guard(lock_);
  const Voice* v = Find(voice);
  return v ? v->position / AudioClip::kSampleRate : 0.0;
}

int AudioMixer::voiceCount() const {
  std::lock_guard guard(lock_);
  return int(voices_.size());
}

// With a clip of 100 samples, a voice at 98 moved by 5 reaches 103: a looping one goes on from 3,
// another has ended. fmod also covers a step longer than the whole clip. The length is never 0,
// because Play refuses empty clips.
bool AudioMixer::Step(Voice& v, double samples) {
  v.position += samples;
  const double n = v.clip->sampleCount();
  if (v.position < n) return true;
  if (!v.loop) return false;
  v.position = std::fmod(v.position, n);
  return true;
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + std::max(frames, 0), 0.f);
  std::lock_guard guard(lock_);
  if (paused_ || frames <= 0) return;
  std::erase_if(voices_, [&](Voice& v) {
    if (v.held) return false;
    const float gain = masterMute_ || v.mute ? 0.f : v.volume;
    // Nothing to hear, so the whole buffer is passed in one step: rate 1.5 over 512 frames moves
    // 768 samples. At rate 0 the voice stays where it is and does not end.
    if (gain == 0.f || v.rate == 0.f) return !Step(v, double(v.rate) * frames);
    const std::vector<int16_t>& s = v.clip->samples();
    const size_t n = s.size();
    const float scale = gain / AudioClip::kFullScale;
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
      const size_t at = size_t(pos);
      const float frac = float(pos - double(at));
      const float a = float(s[at]);
      // The last sample blends into the first when looping, so the seam is smooth, and into
      // silence otherwise. Between 100 and 200 at fraction 0.25 the result is 125.
      const float b = at + 1 < n ? float(s[at + 1]) : (v.loop ? float(s[0]) : 0.f);
      out[i] += scale * (a + (b - a) * frac);
      pos += v.rate;
      // Checked after each move, so pos is below n whenever s[at] is read.
      if (pos >= double(n)) {
        if (!v.loop) return true;
        pos = std::fmod(pos, double(n));
      }
    }
    v.position = pos;
    return false;
  });
  Limit(out, frames);
}

void AudioMixer::Limit(float* out, int frames) {
  // The gain drops at once to what keeps this sample at the ceiling and recovers smoothly, so
  // a burst is turned down as a whole instead of being cut flat at full scale.
  static const float release = 1.f - std::exp(-1.f / (kLimiterReleaseSeconds * AudioClip::kSampleRate));
  float gain = limiterGain_;
  for (int i = 0; i < frames; ++i) {
    const float level = std::fabs(out[i]);
    const float wanted = level > kCeiling ? kCeiling / level : 1.f;
    // A sum of 1.98 wants 0.99 / 1.98 = 0.5 and gets it on that very sample; a quiet sample after
    // it raises the gain only to about 0.5002.
    gain = wanted < gain ? wanted : gain + (wanted - gain) * release;
    out[i] = std::clamp(out[i] * gain, -kCeiling, kCeiling);  // the clamp catches a rounding step past it
  }
  limiterGain_ = gain;
}

void AudioMixer::Advance(float dt) {
  if (dt <= 0) return;
  std::lock_guard guard(lock_);
  if (paused_) return;
  const double seconds = dt;
  std::erase_if(voices_, [&](Voice& v) { return !v.held && !Step(v, seconds * AudioClip::kSampleRate * v.rate); });
}

void AudioMixer::SetPaused(bool paused) {
  {
    std::lock_guard guard(lock_);
    paused_ = paused;
  }
  // Called with lock_ released: the callback takes it in Mix, so a device call that waits for the
  // callback could otherwise never return.
  if (device_) device_->SetPaused(paused);
}

bool AudioMixer::paused() const {
  std::lock_guard guard(lock_);
  return paused_;
}

void AudioMixer::SetMasterMute(bool mute) {
  std::lock_guard guard(lock_);
  masterMute_ = mute;
}

}  // namespace sky
