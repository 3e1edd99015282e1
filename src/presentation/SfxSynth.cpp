#include "presentation/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

float EnvelopeAt(const SfxSynth::Envelope& env, float t, float length) {
  float level;
  if (t < env.attack) {
    level = t / env.attack;
  } else if (t < env.attack + env.decay) {
    // Quadratic fall: percussive voices drop quickly and then trail, like a struck object.
    const float rest = 1.0f - (t - env.attack) / env.decay;
    level = env.sustain + (1.0f - env.sustain) * rest * rest;
  } else {
    level = env.sustain;
  }
  const float left = length - t;
  if (env.release > 0.0f && left < env.release) level *= std::max(0.0f, left / env.release);
  return level;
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

void SfxSynth::Add(const Voice& voice) {
  const long first = ToSamples(voice.start);
  const long count = ToSamples(voice.length);
  if (count <= 0) return;
  if (static_cast<long>(mix_.size()) < first + count) mix_.resize(static_cast<size_t>(first + count), 0.0f);

  const float dt = 1.0f / kSampleRate;
  const float invCount = 1.0f / static_cast<float>(count);
  float phase = 0.0f;
  float held = voice.wave == Wave::Noise ? NextNoise() : 0.0f;
  // The square's mean is 2*duty-1; removing it keeps narrow pulses from pushing the
  // speaker off centre (a thump as the envelope moves).
  const float squareOffset = 2.0f * voice.duty - 1.0f;
  SvfState filter;

  for (long i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    const float x = static_cast<float>(i) * invCount;
    float hz = SweepAt(voice.sweep, voice.fromHz, voice.toHz, x);
    if (voice.vibratoHz > 0.0f) {
      hz *= std::exp2(voice.vibratoSemitones * std::sin(kTwoPi * voice.vibratoHz * t) / 12.0f);
    }
    const float step = std::min(hz * dt, 0.5f);

    float s = 0.0f;
    switch (voice.wave) {
      case Wave::Sine: s = std::sin(kTwoPi * phase); break;
      case Wave::Triangle: s = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
      case Wave::Square: {
        s = (phase < voice.duty ? 1.0f : -1.0f) - squareOffset;
        s += PolyBlep(phase, step);
        float fall = phase + 1.0f - voice.duty;
        if (fall >= 1.0f) fall -= 1.0f;
        s -= PolyBlep(fall, step);
        break;
      }
      case Wave::Noise:
        if (voice.fromHz <= 0.0f) held = NextNoise();
        s = held;
        break;
    }
    phase += step;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      if (voice.wave == Wave::Noise && voice.fromHz > 0.0f) held = NextNoise();
    }

    if (voice.filter != Filter::None) {
      const float cutoff = SweepAt(voice.sweep, voice.filterFromHz, voice.filterToHz, x);
      s = filter.Step(s, cutoff, voice.resonance, voice.filter);
    }
    mix_[static_cast<size_t>(first + i)] += s * voice.gain * EnvelopeAt(voice.envelope, t, voice.length);
  }
}

void SfxSynth::Pad(float seconds) {
  const auto wanted = static_cast<size_t>(ToSamples(seconds));
  if (mix_.size() < wanted) mix_.resize(wanted, 0.0f);
}

std::vector<float> SfxSynth::Finish(float peak, float fadeSeconds) {
  std::vector<float> out = std::move(mix_);
  mix_.clear();
  float loudest = 0.0f;
  for (float s : out) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.0f) {
    const float scale = peak / loudest;
    for (float& s : out) s *= scale;
  }
  const size_t fade = std::min(static_cast<size_t>(ToSamples(fadeSeconds)), out.size() / 2);
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    out[i] *= g;
    out[out.size() - 1 - i] *= g;
  }
  return out;
}

}  // namespace sky
