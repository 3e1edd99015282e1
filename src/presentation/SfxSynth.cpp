#include "presentation/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <span>

#include "platform/audio/WideVectors.h"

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

// Multiplies samples [from, to) of a voice of `count` samples, out[0, to - from), by gain and
// the envelope. Each stage is a loop of its own over its stretch of samples, with no branch
// inside, so the compiler can vectorise it; the index is an int, which the vector units turn
// into floats (a long they cannot), and a voice is far shorter than 2^31 samples.
SKY_WIDE_VECTORS void ApplyEnvelope(float* out, long from, long to, long count, const SfxSynth::Envelope& env,
                                    float length, float gain) {
  const float dt = 1.0f / SfxSynth::kSampleRate;
  const int first = static_cast<int>(from), end = static_cast<int>(to);
  const int attackEnd = env.attack > 0.0f ? static_cast<int>(IndexAt(env.attack, count)) : 0;
  const int decayEnd =
      env.decay > 0.0f ? std::max(attackEnd, static_cast<int>(IndexAt(env.attack + env.decay, count))) : attackEnd;
  const float toAttack = env.attack > 0.0f ? gain / env.attack : 0.0f;
  for (int i = first; i < std::min(attackEnd, end); ++i) out[i - first] *= static_cast<float>(i) * dt * toAttack;
  const float fall = env.decay > 0.0f ? 1.0f / env.decay : 0.0f;
  const float swing = 1.0f - env.sustain;
  for (int i = std::max(attackEnd, first); i < std::min(decayEnd, end); ++i) {
    // Quadratic fall: percussive voices drop quickly and then trail, like a struck object.
    const float rest = 1.0f - (static_cast<float>(i) * dt - env.attack) * fall;
    out[i - first] *= gain * (env.sustain + swing * rest * rest);
  }
  const float held = gain * env.sustain;
  for (int i = std::max(decayEnd, first); i < end; ++i) out[i - first] *= held;
  if (env.release > 0.0f) {
    // The release ends exactly with the voice, over whatever stage it falls in.
    const float fade = 1.0f / env.release;
    for (int i = std::max(static_cast<int>(IndexAt(length - env.release, count)), first); i < end; ++i) {
      out[i - first] *= std::max(0.0f, (length - static_cast<float>(i) * dt) * fade);
    }
  }
}

// Topology-preserving state-variable filter: stays stable for any cutoff up to Nyquist and
// while the cutoff moves, which matters because every whoosh sweeps it.
class SvfState {
 public:
  // The coefficients for a cutoff; a held cutoff (most filters) is tuned once, not per sample.
  void Tune(float cutoffHz, float q) {
    const float fc = std::clamp(cutoffHz, 20.0f, 0.45f * SfxSynth::kSampleRate);
    const float g = std::tan(std::numbers::pi_v<float> * fc / SfxSynth::kSampleRate);
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Step(float in, SfxSynth::Filter mode) {
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode) {
      case SfxSynth::Filter::LowPass: return v2;
      case SfxSynth::Filter::BandPass: return v1;
      case SfxSynth::Filter::HighPass: return in - k_ * v1 - v2;
      case SfxSynth::Filter::None: break;
    }
    return in;
  }

 private:
  float k_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

// The largest magnitude in the buffer. Eight running maxima side by side, so the compiler
// can keep them in one vector register (a single running maximum cannot be vectorised
// without relaxing float rules).
float Loudest(std::span<const float> samples) {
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

bool SfxSynth::FromAnywhere(const Voice& voice) {
  return voice.wave == Wave::Triangle && voice.fromHz == voice.toHz && voice.vibratoHz <= 0.0f &&
         voice.filter == Filter::None;
}

SKY_WIDE_VECTORS void SfxSynth::Render(const Voice& voice, long count, float* out, long from, long to) {
  if (to < 0) to = count;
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
      for (long i = 0; i < to; ++i) {
        out[i] = std::sin(kTwoPi * phase);
        phase += stepAt(i);
        if (phase >= 1.0f) phase -= 1.0f;
      }
      break;
    case Wave::Triangle:
      if (steady) {
        // The phase straight from the index: no running sum, so the loop vectorises.
        // (A float index is exact up to 2^24 samples, over six minutes.)
        const int first = static_cast<int>(from), end = static_cast<int>(to);
        for (int i = first; i < end; ++i) {
          const float cycles = static_cast<float>(i) * steadyStep;
          const float p = cycles - static_cast<float>(static_cast<int>(cycles));
          out[i - first] = 4.0f * std::fabs(p - 0.5f) - 1.0f;
        }
        break;
      }
      for (long i = 0; i < to; ++i) {
        out[i] = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        phase += stepAt(i);
        if (phase >= 1.0f) phase -= 1.0f;
      }
      break;
    case Wave::Square: {
      // The square's mean is 2*duty-1; removing it keeps narrow pulses from pushing the
      // speaker off centre (a thump as the envelope moves).
      const float squareOffset = 2.0f * voice.duty - 1.0f;
      for (long i = 0; i < to; ++i) {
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
      for (long i = 0; i < to; ++i) {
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
    const bool held = voice.filterFromHz == voice.filterToHz;
    if (held) filter.Tune(voice.filterFromHz, voice.resonance);
    for (long i = 0; i < to; ++i) {
      if (!held)
        filter.Tune(SweepAt(voice.sweep, voice.filterFromHz, voice.filterToHz, static_cast<float>(i) * invCount),
                    voice.resonance);
      out[i] = filter.Step(out[i], voice.filter);
    }
  }
  ApplyEnvelope(out, from, to, count, voice.envelope, voice.length, voice.gain);
}

void SfxSynth::SkipNoise(const Voice& voice, long count) {
  if (voice.wave != Wave::Noise || count <= 0) return;
  if (voice.fromHz <= 0.0f) {
    // White noise draws once to start and once a sample.
    for (long i = 0; i <= count; ++i) NextNoise();
    return;
  }
  scratch_.resize(static_cast<size_t>(count));
  Render(voice, count, scratch_.data());
}

void SfxSynth::Add(const Voice& voice) {
  const float at[] = {voice.start};
  const float gains[] = {1.0f};
  Repeat(voice, at, gains);
}

void SfxSynth::Repeat(const Voice& voice, std::span<const float> starts, std::span<const float> gains) {
  const long count = ToSamples(voice.length);
  if (count <= 0 || starts.empty()) return;
  scratch_.resize(static_cast<size_t>(count));
  Render(voice, count, scratch_.data());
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

struct SfxSynth::LoopPlan {
  std::span<const Repeats> parts;
  long loop = 0;    // samples in the loop
  long mix = 0;     // samples the mix would grow to (the last notes ring on past the loop)
  long blocks = 0;  // in one pass
  bool firstPass = true;  // whether the blocks are mixed twice (the first time for the loudest)
  std::vector<uint32_t> noise;             // each part's noise as Repeat would start it
  std::vector<std::vector<long>> hearing;  // the blocks of a pass that hear each part, in order
  // What lies past the loop point for the block being mixed: windows 1, 2, ... side by side.
  std::vector<float> past;
  // Rendered parts kept for the blocks that hear them next: stretches of one store of
  // kKeptSamples, in the order they lie in it. The store is taken once for the whole loop, so
  // keeping and dropping parts allocates nothing (each large allocation is pages of its own,
  // faulted in as it is first written and handed back when it is freed).
  struct Kept {
    size_t part;
    long at, count;
  };
  std::unique_ptr<float[]> store;
  std::vector<Kept> kept;

  // The block (counted over both passes) that next hears `part` after block `at`.
  long NextHearing(size_t part, long at) const {
    const std::vector<long>& h = hearing[part];
    const long pass = at / blocks;
    const auto next = std::upper_bound(h.begin(), h.end(), at % blocks);
    if (next != h.end()) return pass * blocks + *next;
    return firstPass && pass == 0 && !h.empty() ? blocks + h.front() : std::numeric_limits<long>::max();
  }

  // Room in the store for `count` samples of `part`, heard next by block `next`, made by
  // dropping the parts heard again latest (the best choice for a cache that knows what comes:
  // each part is rendered about twice a loop); nullptr when what would go is heard sooner.
  float* Keep(size_t part, long count, long next, long at) {
    if (next == std::numeric_limits<long>::max() || count > kKeptSamples) return nullptr;
    if (!store) store.reset(new float[kKeptSamples]);
    for (;;) {
      long open = 0;  // where the gap before `gap` starts
      auto gap = kept.begin();
      for (; gap != kept.end() && gap->at - open < count; ++gap) open = gap->at + gap->count;
      if (gap != kept.end() || kKeptSamples - open >= count) {
        kept.insert(gap, {part, open, count});
        return store.get() + open;
      }
      auto latest = kept.begin();
      long latestNext = -1;
      for (auto k = kept.begin(); k != kept.end(); ++k)
        if (const long n = NextHearing(k->part, at); n > latestNext) latest = k, latestNext = n;
      if (latestNext <= next) return nullptr;
      kept.erase(latest);
    }
  }
};

float SfxSynth::MakeLoop(std::span<const Repeats> parts, float peak, float loopSeconds,
                         const std::function<void(std::span<const float>)>& take, float loudest) {
  LoopPlan plan;
  plan.parts = parts;
  plan.loop = ToSamples(loopSeconds);
  if (plan.loop <= 0) return 0.0f;
  plan.blocks = (plan.loop + kLoopBlock - 1) / kLoopBlock;
  // How long the mix would grow, and the noise each part would start from, were the parts
  // rendered one after another as Repeat renders them.
  plan.mix = plan.loop;
  plan.noise.resize(parts.size());
  plan.hearing.resize(parts.size());
  for (size_t p = 0; p < parts.size(); ++p) {
    plan.noise[p] = noiseState_;
    const long count = ToSamples(parts[p].voice.length);
    if (count <= 0 || parts[p].starts.empty()) continue;
    for (float start : parts[p].starts) {
      const long first = ToSamples(start);
      plan.mix = std::max(plan.mix, first + count);
      for (long i = first; i < first + count; i += kLoopBlock - i % kLoopBlock)
        plan.hearing[p].push_back(i % plan.loop / kLoopBlock);
      plan.hearing[p].push_back((first + count - 1) % plan.loop / kLoopBlock);
    }
    std::sort(plan.hearing[p].begin(), plan.hearing[p].end());
    plan.hearing[p].erase(std::unique(plan.hearing[p].begin(), plan.hearing[p].end()), plan.hearing[p].end());
    if (parts[p].voice.wave == Wave::Noise) SkipNoise(parts[p].voice, count);
  }
  const uint32_t after = noiseState_;
  std::vector<float> block;
  if (loudest <= 0.0f)
    for (long b = 0; b < plan.blocks; ++b) {
      MixLoopBlock(plan, b, block);
      loudest = std::max(loudest, Loudest(block));
    }
  else
    plan.firstPass = false;
  const float scale = loudest > 0.0f ? peak / loudest : 1.0f;
  for (long b = 0; b < plan.blocks; ++b) {
    MixLoopBlock(plan, plan.firstPass ? plan.blocks + b : b, block);
    if (loudest > 0.0f)
      for (float& v : block) v *= scale;
    take(block);
  }
  noiseState_ = after;
  scratch_ = {};
  return loudest;
}

SKY_WIDE_VECTORS void SfxSynth::MixLoopBlock(LoopPlan& plan, long block, std::vector<float>& out) {
  // Window w holds mix samples [from + w * loop, ... + length): window 0 the block itself
  // (summed straight into `out`), the others what lies past the loop point and is added onto it.
  const long from = block % plan.blocks * kLoopBlock;
  const long length = std::min(kLoopBlock, plan.loop - from);
  const long windows = (plan.mix - from + plan.loop - 1) / plan.loop;
  out.assign(static_cast<size_t>(length), 0.0f);
  plan.past.assign(static_cast<size_t>((windows - 1) * length), 0.0f);
  for (size_t p = 0; p < plan.parts.size(); ++p) {
    const Repeats& part = plan.parts[p];
    const long count = ToSamples(part.voice.length);
    if (count <= 0) continue;
    // The stretch of the voice this block hears, [need, needEnd), over all its starts.
    long need = count, needEnd = 0;
    for (const float start : part.starts) {
      const long first = ToSamples(start);
      for (long w = 0; w < windows; ++w) {
        const long at = from + w * plan.loop;
        const long lo = std::max(first, at), hi = std::min({first + count, at + length, plan.mix});
        if (lo < hi) need = std::min(need, lo - first), needEnd = std::max(needEnd, hi - first);
      }
    }
    if (need >= needEnd) continue;
    const Samples voice = Heard(plan, p, block, need, needEnd);
    for (size_t k = 0; k < part.starts.size(); ++k) {
      const long first = ToSamples(part.starts[k]);
      const float gain = k < part.gains.size() ? part.gains[k] : 1.0f;
      for (long w = 0; w < windows; ++w) {
        const long at = from + w * plan.loop;
        const long lo = std::max(first, at), hi = std::min({first + count, at + length, plan.mix});
        if (lo >= hi) continue;
        // The sum Repeat makes, in the same order: parts in turn, each start in turn.
        float* to = (w == 0 ? out.data() : plan.past.data() + (w - 1) * length) + (lo - at);
        const float* heard = voice.samples + (lo - first - voice.from);
        for (long i = 0; i < hi - lo; ++i) to[i] += heard[i] * gain;
      }
    }
  }
  // FinishLoop's wrap: each later window added on in turn, over the samples the mix has.
  for (long w = 1; w < windows; ++w) {
    const long have = std::min(length, plan.mix - (from + w * plan.loop));
    const float* add = plan.past.data() + (w - 1) * length;
    for (long i = 0; i < have; ++i) out[static_cast<size_t>(i)] += add[i];
  }
}

SfxSynth::Samples SfxSynth::Heard(LoopPlan& plan, size_t part, long at, long need, long needEnd) {
  for (const LoopPlan::Kept& k : plan.kept)
    if (k.part == part) return {plan.store.get() + k.at, 0};
  const Voice& voice = plan.parts[part].voice;
  const long count = ToSamples(voice.length);
  noiseState_ = plan.noise[part];
  if (float* kept = plan.Keep(part, count, plan.NextHearing(part, at), at)) {
    Render(voice, count, kept);
    return {kept, 0};
  }
  // Heard by this block only, for now: only what it hears.
  if (!FromAnywhere(voice)) need = 0;
  scratch_.resize(static_cast<size_t>(needEnd - need));
  Render(voice, count, scratch_.data(), need, needEnd);
  return {scratch_.data(), need};
}

void SfxSynth::Pad(float seconds) {
  const auto wanted = static_cast<size_t>(ToSamples(seconds));
  if (mix_.size() < wanted) mix_.resize(wanted, 0.0f);
}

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
