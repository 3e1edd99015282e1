#pragma once
// SfxSynth: a tiny offline synthesiser for the game's sound effects. Voices (square, triangle,
// sine, noise) are rendered one by one and summed into a mono buffer at 44100 Hz; Finish()
// normalises the mix and fades its ends so that a clip never clicks when it starts or stops.
// Noise comes from a generator of its own with a fixed seed, so a clip is the same on every
// build and every launch, and effects never shift the game's random draws.
//
// Music is many repeats of a few notes: Repeat renders a voice once and mixes it in at every
// start it is given, and FinishLoop wraps the notes that ring past the loop point round to
// its start, so a loop has no seam and needs no fade. MakeLoop makes the same loop a block
// at a time, so 32 s of floats are never alive at once.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace sky {

class SfxSynth {
 public:
  static constexpr int kSampleRate = 44100;

  enum class Wave { Square, Triangle, Sine, Noise };
  // How pitch and filter cutoff travel from their start value to their end value.
  enum class Sweep { Linear, Exponential };
  // A state-variable filter on the voice; mostly for shaping noise.
  enum class Filter { None, LowPass, BandPass, HighPass };

  // Amplitude over a voice's life. Release ends exactly when the voice ends.
  struct Envelope {
    float attack = 0.002f;  // seconds from silence to full level
    float decay = 0.0f;     // seconds from full level down to the sustain level
    float sustain = 1.0f;   // level held after the decay, 0..1
    float release = 0.01f;  // seconds of fade to silence at the end of the voice
  };

  struct Voice {
    Wave wave = Wave::Square;
    float start = 0.0f;   // seconds from the start of the clip
    float length = 0.1f;  // seconds, release included
    float gain = 1.0f;
    // Pitch at the start and at the end. Noise: the rate at which a new random value is
    // drawn (lower sounds rougher and darker); 0 draws a new value every sample.
    float fromHz = 440.0f;
    float toHz = 440.0f;
    Sweep sweep = Sweep::Exponential;
    float duty = 0.5f;              // square only: fraction of the period spent high
    float vibratoHz = 0.0f;         // pitch wobble rate; 0 = none
    float vibratoSemitones = 0.0f;  // pitch wobble depth
    Filter filter = Filter::None;
    float filterFromHz = 1000.0f;  // cutoff (band pass: centre) at the start, swept like pitch
    float filterToHz = 1000.0f;    // cutoff at the end
    float resonance = 0.7f;        // filter Q; higher is narrower and more ringing
    Envelope envelope;
  };

  // noiseSeed: any non-zero value; the same seed and voices give the same samples.
  explicit SfxSynth(uint32_t noiseSeed);

  // Renders the voice and adds it into the mix, growing the mix as needed.
  void Add(const Voice& voice);
  // The voice rendered once and added at each of `starts` (seconds; `voice.start` is not
  // used), scaled by the matching entry of `gains` (1 where gains is shorter). Same samples
  // as one Add per start, but a noise voice repeats the same noise every time.
  void Repeat(const Voice& voice, std::span<const float> starts, std::span<const float> gains = {});
  // Extends the mix with silence to at least this many seconds (loops, very short ticks).
  void Pad(float seconds);
  // The mix scaled so its loudest sample is `peak`, with linear fades of `fadeSeconds` at
  // both ends (the first and last samples are exactly zero). Leaves the synthesiser empty.
  std::vector<float> Finish(float peak, float fadeSeconds = 0.004f);
  // The mix as a loop of exactly `loopSeconds`: whatever lies past the loop point is added
  // onto its start (the tail of a last note rings into the first bar of the next time
  // round), then scaled so the loudest sample is `peak`. No fades: played on a loop, the last
  // sample runs into the first as smoothly as any two neighbours. Leaves the synthesiser empty.
  std::vector<float> FinishLoop(float peak, float loopSeconds);

  // One voice of a loop, heard at each of `starts` (seconds) scaled by the matching `gains`.
  struct Repeats {
    Voice voice;
    std::span<const float> starts, gains;
  };
  static constexpr long kLoopBlock = 44100;  // samples in a block of MakeLoop (1 s)
  static constexpr long kKeptSamples = 262144;  // rendered voices MakeLoop keeps between blocks (1 MB)
  // The very samples of Repeat for each part in turn and then FinishLoop(peak, loopSeconds),
  // handed to `take` in order a block (at most kLoopBlock samples) at a time. Each block is
  // mixed from the voices it hears; rendered voices are kept for the blocks that hear them
  // next, up to kKeptSamples. So a 32 s loop needs about 1.5 MB while it is made, not its
  // 5.6 MB of floats. The scale needs the loop's loudest sample, found by a first pass over
  // all the blocks (about as long as the second) unless `loudest` gives it from an earlier
  // make of the same parts; returns it. The mix Add and Repeat build is left as it is.
  float MakeLoop(std::span<const Repeats> parts, float peak, float loopSeconds,
                 const std::function<void(std::span<const float>)>& take, float loudest = 0.0f);

  // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float NoteHz(int midiNote);

 private:
  float NextNoise();
  // Samples [from, to) of the voice's `count` (to < 0: all of them) into out[0, to - from),
  // envelope and gain applied. `from` is 0 unless FromAnywhere(voice).
  void Render(const Voice& voice, long count, float* out, long from = 0, long to = -1);
  // Whether a voice's samples follow from their index alone (a held triangle, unfiltered), so
  // Render may start anywhere in it; otherwise each follows from the ones before it.
  static bool FromAnywhere(const Voice& voice);
  // The noise moved on as Render(voice, count) would move it.
  void SkipNoise(const Voice& voice, long count);
  // What MakeLoop knows of the loop it makes (SfxSynth.cpp).
  struct LoopPlan;
  // Block `block` of the loop before it is scaled (every copy past the loop point added on).
  void MixLoopBlock(LoopPlan& plan, long block, std::vector<float>& out);
  // Samples of part `part` from its sample `from` on, as the plan's block `at` (counted over
  // both passes) hears them: all of them where they are kept for later blocks, else those
  // the block hears, [need, needEnd) (from 0 where the voice cannot start anywhere).
  struct Samples {
    const float* samples;
    long from;
  };
  Samples Heard(LoopPlan& plan, size_t part, long at, long need, long needEnd);

  uint32_t noiseState_;
  std::vector<float> mix_;
  std::vector<float> scratch_;  // one voice, reused from voice to voice
};

}  // namespace sky
