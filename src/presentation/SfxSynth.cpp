#include "presentation/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace sky {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

long ToSamples(float seconds) {
  return std::max(0L, std::lround(static_cast<double>(seconds) * SfxSynth::kSampleRate));
}

float SweepAt(SfxSynth::Sweep sweep, float from, float to, float x) {
  if (from == to) return from;  // held notes are most voices; skip the pow
  if (sweep == SfxSynth::Sweep::Exponential && from > 0.0f && to > 0.0f) {
    return from * std::pow(to / from, x);
  }
  return from + (to - from) * x;
}

// Smooths the square's jumps over one sample so high notes do not fold back as harsh
// inharmonic whistles.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// The first sample index at or after `seconds`, within [0, count].
long IndexAt(float seconds, long count) {
  return std::clamp(static_cast<long>(std::ceil(static_cast<double>(seconds) * SfxSynth::kSampleRate)), 0L, count);
}

// Multiplies out[0, count) by gain and the envelope. Each stage is a loop of its own over
// its stretch of samples, with no branch inside, so the compiler can vectorise it.
void ApplyEnvelope(float* out, long count, const SfxSynth::Envelope& env, float length, float gain) {
  const float dt = 1.0f / SfxSynth::kSampleRate;
  const long attackEnd = env.attack > 0.0f ? IndexAt(env.attack, count) : 0;
  const long decayEnd = env.decay > 0.0f ? std::max(attackEnd, IndexAt(env.attack + env.decay, count)) : attackEnd;
  const float toAttack = env.attack > 0.0f ? gain / env.attack : 0.0f;
  for (long i = 0; i < attackEnd; ++i) out[i] *= static_cast<float>(i) * dt * toAttack;
  const float fall = env.decay > 0.0f ? 1.0f / env.decay : 0.0f;
  const float swing = 1.0f - env.sustain;
  for (long i = attackEnd; i < decayEnd; ++i) {
    // Quadratic fall: percussive voices drop quickly and then trail, like a struck object.
    const float rest = 1.0f - (static_cast<float>(i) * dt - env.attack) * fall;
    out[i] *= gain * (env.sustain + swing * rest * rest);
  }
  const float held = gain * env.sustain;
  for (long i = decayEnd; i < count; ++i) out[i] *= held;
  if (env.release > 0.0f) {
    // The release ends exactly with the voice, over whatever stage it falls in.
    const float fade = 1.0f / env.release;
    for (long i = IndexAt(length - env.release, count); i < count; ++i) {
      out[i] *= std::max(0.0f, (length - static_cast<float>(i) * dt) * fade);
    }
  }
}

// Topology-preserving state-variable filter: stays stable for any cutoff up to Nyquist and
// while the cutoff moves, which matters because every whoosh sweeps it.
class SvfState {
 public:
  float Step(float in, float cutoffHz, float q, SfxSynth::Filter mode) {
    const float fc = std::clamp(cutoffHz, 20.0f, 0.45f * SfxSynth::kSampleRate);
    const float g = std::tan(std::numbers::pi_v<float> * fc / SfxSynth::kSampleRate);
    const float k = 1.0f / std::max(q, 0.05f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = in - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode) {
      case SfxSynth::Filter::LowPass: return v2;
      case SfxSynth::Filter::BandPass: return v1;
      case SfxSynth::Filter::HighPass: return in - k * v1 - v2;
      case SfxSynth::Filter::None: break;
    }
    return in;
  }

 private:
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

// The largest magnitude in the buffer. Eight running maxima side by side, so the compiler
// can keep them in one vector register (a single running maximum cannot be vectorised
// without relaxing float rules).
float Loudest(const std::vector<float>& samples) {
  float lanes[8] = {};
  const size_t whole = samples.size() - samples.size() % 8;
  for (size_t i = 0; i < whole; i += 8)
    for (size_t j = 0; j < 8; ++j) lanes[j] = std::max(lanes[j], std::fabs(samples[i + j]));
  float loudest = 0.0f;
  for (float m : lanes) loudest = std::max(loudest, m);
  for (size_t i = whole; i < samples.size(); ++i) loudest = std::max(loudest, std::fabs(samples[i]));
  return loudest;
}

// Scales the buffer so its loudest sample is `peak` (silence stays silent).
void Normalise(std::vector<float>& samples, float peak) {
  const float loudest = Loudest(samples);
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

}  // namespace

SfxSynth::SfxSynth(uint32_t noiseSeed) : noiseState_(noiseSeed != 0 ? noiseSeed : 0x9E3779B9u) {}

float SfxSynth::NoteHz(int midiNote) {
  return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

float SfxSynth::NextNoise() {
  // xorshift32: tiny, fast and plenty random for the ear.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void SfxSynth::Render(const Voice& voice, long count) {
  scratch_.assign(static_cast<size_t>(count), 0.0f);
  float* out = scratch_.data();
  const float dt = 1.0f / kSampleRate;
  const float invCount = 1.0f / static_cast<float>(count);
  // Most voices hold one pitch: their step is worked out once, not per sample.
  const bool steady = voice.fromHz == voice.toHz && voice.vibratoHz <= 0.0f;
  const float steadyStep = std::min(voice.fromHz * dt, 0.5f);
  auto stepAt = [&](long i) {
    if (steady) return steadyStep;
    const float t = static_cast<float>(i) * dt;
    float hz = SweepAt(voice.sweep, voice.fromHz, voice.toHz, static_cast<float>(i) * invCount);
    if (voice.vibratoHz > 0.0f) {
      hz *= std::exp2(voice.vibratoSemitones * std::sin(kTwoPi * voice.vibratoHz * t) / 12.0f);
    }
    return std::min(hz * dt, 0.5f);
  };

  // One loop per wave, so the per-sample work has no switch in it.
  float phase = 0.0f;
  switch (voice.wave) {
    case Wave::Sine:
      for (long i = 0; i < count; ++i) {
        out[i] = std::sin(kTwoPi * phase);
        phase += stepAt(i);
        if (phase >= 1.0f) phase -= 1.0f;
      }
      break;
    case Wave::Triangle:
      if (steady) {
        // The phase straight from the index: no running sum, so the loop vectorises.
        // (A float index is exact up to 2^24 samples, over six minutes.)
        const int n = static_cast<int>(count);
        for (int i = 0; i < n; ++i) {
          const float cycles = static_cast<float>(i) * steadyStep;
          const float p = cycles - static_cast<float>(static_cast<int>(cycles));
          out[i] = 4.0f * std::fabs(p - 0.5f) - 1.0f;
        }
        break;
      }
      for (long i = 0; i < count; ++i) {
        out[i] = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        phase += stepAt(i);
        if (phase >= 1.0f) phase -= 1.0f;
      }
      break;
    case Wave::Square: {
      // The square's mean is 2*duty-1; removing it keeps narrow pulses from pushing the
      // speaker off centre (a thump as the envelope moves).
      const float squareOffset = 2.0f * voice.duty - 1.0f;
      for (long i = 0; i < count; ++i) {
        const float step = stepAt(i);
        float v = (phase < voice.duty ? 1.0f : -1.0f) - squareOffset;
        v += PolyBlep(phase, step);
        float fall = phase + 1.0f - voice.duty;
        if (fall >= 1.0f) fall -= 1.0f;
        out[i] = v - PolyBlep(fall, step);
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
      }
      break;
    }
    case Wave::Noise: {
      float held = NextNoise();
      for (long i = 0; i < count; ++i) {
        if (voice.fromHz <= 0.0f) held = NextNoise();
        out[i] = held;
        phase += stepAt(i);
        if (phase >= 1.0f) {
          phase -= 1.0f;
          if (voice.fromHz > 0.0f) held = NextNoise();
        }
      }
      break;
    }
  }

  if (voice.filter != Filter::None) {
    SvfState filter;
    for (long i = 0; i < count; ++i) {
      const float cutoff = SweepAt(voice.sweep, voice.filterFromHz, voice.filterToHz, static_cast<float>(i) * invCount);
      out[i] = filter.Step(out[i], cutoff, voice.resonance, voice.filter);
    }
  }
  ApplyEnvelope(out, count, voice.envelope, voice.length, voice.gain);
}

void SfxSynth::Add(const Voice& voice) {
  const float at[] = {voice.start};
  const float gains[] = {1.0f};
  Repeat(voice, at, gains);
}

void SfxSynth::Repeat(const Voice& voice, std::span<const float> starts, std::span<const float> gains) {
  const long count = ToSamples(voice.length);
  if (count <= 0 || starts.empty()) return;
  Render(voice, count);
  for (size_t k = 0; k < starts.size(); ++k) {
    const long first = ToSamples(starts[k]);
    const float gain = k < gains.size() ? gains[k] : 1.0f;
    if (static_cast<long>(mix_.size()) < first + count) mix_.resize(static_cast<size_t>(first + count), 0.0f);
    float* to = mix_.data() + first;
    for (long i = 0; i < count; ++i) to[i] += scratch_[static_cast<size_t>(i)] * gain;
  }
}

std::vector<float> SfxSynth::FinishLoop(float peak, float loopSeconds) {
  std::vector<float> out = std::move(mix_);
  mix_.clear();
  const auto n = static_cast<size_t>(ToSamples(loopSeconds));
  if (n == 0) return {};
  for (size_t i = n; i < out.size(); ++i) out[i % n] += out[i];
  out.resize(n, 0.0f);
  Normalise(out, peak);
  return out;
}

void SfxSynth::Pad(float seconds) {
  const auto wanted = static_cast<size_t>(ToSamples(seconds));
  if (mix_.size() < wanted) mix_.resize(wanted, 0.0f);
}

void SfxSynth::Reserve(float seconds) { mix_.reserve(static_cast<size_t>(ToSamples(seconds)) + 1); }

std::vector<float> SfxSynth::Finish(float peak, float fadeSeconds) {
  std::vector<float> out = std::move(mix_);
  mix_.clear();
  Normalise(out, peak);
  const size_t fade = std::min(static_cast<size_t>(ToSamples(fadeSeconds)), out.size() / 2);
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    out[i] *= g;
    out[out.size() - 1 - i] *= g;
  }
  return out;
}

}  // namespace sky
