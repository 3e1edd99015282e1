#pragma once
// SfxSynth: a tiny offline synthesiser for the game's sound effects. Voices (square, triangle,
// sine, noise) are rendered one by one and summed into a mono buffer at 44100 Hz; Finish()
// normalises the mix and fades its ends so that a clip never clicks when it starts or stops.
// Noise comes from a generator of its own with a fixed seed, so a clip is the same on every
// build and every launch, and effects never shift the game's random draws.
#include <cstdint>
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
  // Extends the mix with silence to at least this many seconds (loops, very short ticks).
  void Pad(float seconds);
  // The mix scaled so its loudest sample is `peak`, with linear fades of `fadeSeconds` at
  // both ends (the first and last samples are exactly zero). Leaves the synthesiser empty.
  std::vector<float> Finish(float peak, float fadeSeconds = 0.004f);

  // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float NoteHz(int midiNote);

 private:
  float NextNoise();

  uint32_t noiseState_;
  std::vector<float> mix_;
};

}  // namespace sky
