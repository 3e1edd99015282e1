#include "presentation/SfxLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <span>

#include "platform/audio/AudioClip.h"
#include "presentation/SfxMusic.h"
#include "presentation/SfxSynth.h"

namespace sky {
namespace {

using Voice = SfxSynth::Voice;
using Wave = SfxSynth::Wave;
using Filter = SfxSynth::Filter;
using Sweep = SfxSynth::Sweep;
using Envelope = SfxSynth::Envelope;

// Notes of the game's key (C major pentatonic: C D E G A), as MIDI numbers.
constexpr int C2 = 36, G2 = 43, C3 = 48, G3 = 55, C4 = 60, G4 = 67;
constexpr int C5 = 72, G5 = 79, C6 = 84, G6 = 91;

float Hz(int note) { return SfxSynth::NoteHz(note); }

Envelope Env(float attack, float decay, float sustain, float release) {
  return Envelope{attack, decay, sustain, release};
}

Voice Tone(Wave wave, float start, float length, float fromHz, float toHz, float gain, Envelope env) {
  Voice v;
  v.wave = wave;
  v.start = start;
  v.length = length;
  v.fromHz = fromHz;
  v.toHz = toHz;
  v.gain = gain;
  v.envelope = env;
  return v;
}

// holdHz 0 is white noise; lower hold rates give rougher, darker grit.
Voice Noise(float start, float length, Filter filter, float fromCutoff, float toCutoff, float gain,
            Envelope env, float holdHz = 0.0f) {
  Voice v = Tone(Wave::Noise, start, length, holdHz, holdHz, gain, env);
  v.filter = filter;
  v.filterFromHz = fromCutoff;
  v.filterToHz = toCutoff;
  return v;
}

std::vector<float> CoinSound() {
  SfxSynth s(0xC011u);
  // A short tonic then a held fifth above it: the classic "got it" interval.
  Voice first = Tone(Wave::Square, 0.0f, 0.08f, Hz(C6), Hz(C6), 0.8f, Env(0.001f, 0.05f, 0.6f, 0.01f));
  first.duty = 0.25f;
  Voice second = Tone(Wave::Square, 0.08f, 0.18f, Hz(G6), Hz(G6), 0.8f, Env(0.001f, 0.04f, 0.6f, 0.12f));
  second.duty = 0.25f;
  s.Add(first);
  s.Add(second);
  // A sine an octave below gives the bright pulses some body.
  s.Add(Tone(Wave::Sine, 0.08f, 0.18f, Hz(G5), Hz(G5), 0.3f, Env(0.002f, 0.04f, 0.5f, 0.12f)));
  return s.Finish(0.8f);
}

std::vector<float> ButtStomp() {
  SfxSynth s(0xB077u);
  s.Add(Tone(Wave::Sine, 0.0f, 0.28f, 150.0f, 40.0f, 1.0f, Env(0.002f, 0.24f, 0.0f, 0.03f)));
  s.Add(Tone(Wave::Triangle, 0.0f, 0.2f, Hz(C3), Hz(C2), 0.5f, Env(0.002f, 0.17f, 0.0f, 0.03f)));
  // The crunch: a short rough burst on impact, kept under the thud.
  s.Add(Noise(0.0f, 0.07f, Filter::LowPass, 1800.0f, 400.0f, 0.45f, Env(0.001f, 0.06f, 0.0f, 0.01f), 4000.0f));
  s.Add(Noise(0.004f, 0.045f, Filter::BandPass, 2500.0f, 1800.0f, 0.25f, Env(0.001f, 0.04f, 0.0f, 0.005f)));
  return s.Finish(0.9f);
}

std::vector<float> Whoosh() {
  SfxSynth s(0x3005u);
  // Two overlapping noise bands: one sweeping up, one back down, cross-faded at the top.
  Voice up = Noise(0.0f, 0.17f, Filter::BandPass, 400.0f, 2600.0f, 1.0f, Env(0.12f, 0.0f, 1.0f, 0.05f));
  Voice down = Noise(0.12f, 0.18f, Filter::BandPass, 2600.0f, 450.0f, 1.0f, Env(0.05f, 0.0f, 1.0f, 0.13f));
  up.resonance = down.resonance = 1.4f;
  s.Add(up);
  s.Add(down);
  return s.Finish(0.7f);
}

std::vector<float> Cannon() {
  SfxSynth s(0xCA77u);
  s.Add(Noise(0.0f, 0.38f, Filter::LowPass, 1600.0f, 150.0f, 1.0f, Env(0.002f, 0.34f, 0.0f, 0.03f), 1200.0f));
  s.Add(Tone(Wave::Sine, 0.0f, 0.36f, 110.0f, 35.0f, 0.9f, Env(0.003f, 0.3f, 0.0f, 0.05f)));
  // The crack of the shot in front of the boom.
  s.Add(Noise(0.0f, 0.03f, Filter::BandPass, 3000.0f, 2000.0f, 0.4f, Env(0.0005f, 0.025f, 0.0f, 0.004f)));
  return s.Finish(0.9f);
}

std::vector<float> Rocket() {
  SfxSynth s(0x0CE7u);
  Voice hiss = Noise(0.0f, 0.38f, Filter::BandPass, 600.0f, 5000.0f, 1.0f, Env(0.05f, 0.0f, 1.0f, 0.1f));
  hiss.resonance = 2.5f;
  s.Add(hiss);
  // A thin rumble of exhaust underneath, rising with the hiss.
  s.Add(Noise(0.0f, 0.38f, Filter::LowPass, 400.0f, 1200.0f, 0.2f, Env(0.03f, 0.0f, 1.0f, 0.1f), 700.0f));
  // A faint rising tone under the hiss tells "up" even on a small speaker.
  s.Add(Tone(Wave::Triangle, 0.0f, 0.38f, Hz(C4), Hz(C6), 0.2f, Env(0.05f, 0.0f, 1.0f, 0.1f)));
  return s.Finish(0.7f);
}

std::vector<float> Jump() {
  SfxSynth s(0x1u);
  Voice v = Tone(Wave::Square, 0.0f, 0.16f, Hz(G4), Hz(G5), 1.0f, Env(0.002f, 0.1f, 0.5f, 0.05f));
  v.duty = 0.375f;
  s.Add(v);
  return s.Finish(0.7f);
}

std::vector<float> Punch() {
  SfxSynth s(0x9u);
  s.Add(Tone(Wave::Sine, 0.0f, 0.12f, 220.0f, 80.0f, 1.0f, Env(0.001f, 0.1f, 0.0f, 0.02f)));
  s.Add(Noise(0.0f, 0.06f, Filter::LowPass, 900.0f, 500.0f, 0.6f, Env(0.001f, 0.05f, 0.0f, 0.01f)));
  s.Add(Noise(0.0f, 0.02f, Filter::BandPass, 2000.0f, 2000.0f, 0.5f, Env(0.0005f, 0.018f, 0.0f, 0.002f)));
  return s.Finish(0.9f);
}

std::vector<float> EnterCannon() {
  SfxSynth s(0xE9u);
  // Hollow: a triangle (odd harmonics only) dropping an octave, like a barrel being struck.
  s.Add(Tone(Wave::Triangle, 0.0f, 0.13f, Hz(G3), Hz(G2), 1.0f, Env(0.001f, 0.11f, 0.0f, 0.02f)));
  s.Add(Noise(0.0f, 0.02f, Filter::LowPass, 1500.0f, 800.0f, 0.3f, Env(0.0005f, 0.018f, 0.0f, 0.002f)));
  Voice blip = Tone(Wave::Square, 0.14f, 0.12f, Hz(C5), Hz(C6), 0.45f, Env(0.002f, 0.06f, 0.5f, 0.04f));
  blip.duty = 0.25f;
  s.Add(blip);
  return s.Finish(0.85f);
}

std::vector<float> Death() {
  SfxSynth s(0xDEu);
  Voice fall = Tone(Wave::Square, 0.0f, 0.4f, Hz(G5), Hz(C4), 0.8f, Env(0.005f, 0.0f, 1.0f, 0.12f));
  fall.vibratoHz = 12.0f;
  fall.vibratoSemitones = 0.5f;
  s.Add(fall);
  Voice under = Tone(Wave::Triangle, 0.0f, 0.4f, Hz(G4), Hz(C3), 0.4f, Env(0.005f, 0.0f, 1.0f, 0.12f));
  under.vibratoHz = 12.0f;
  under.vibratoSemitones = 0.5f;
  s.Add(under);
  // A held square is much denser than the percussive effects; a lower peak keeps it level.
  return s.Finish(0.6f);
}

std::vector<float> ButtonClick() {
  SfxSynth s(0xB7u);
  s.Add(Tone(Wave::Sine, 0.0f, 0.03f, Hz(G6), Hz(G6), 1.0f, Env(0.0005f, 0.02f, 0.0f, 0.005f)));
  s.Add(Noise(0.0f, 0.008f, Filter::BandPass, 4000.0f, 4000.0f, 0.4f, Env(0.0003f, 0.007f, 0.0f, 0.001f)));
  s.Pad(0.05f);
  return s.Finish(0.3f, 0.001f);
}

std::vector<float> Poof() {
  SfxSynth s(0x900Fu);
  s.Add(Noise(0.0f, 0.25f, Filter::LowPass, 3500.0f, 1500.0f, 1.0f, Env(0.015f, 0.2f, 0.0f, 0.03f)));
  s.Add(Noise(0.0f, 0.18f, Filter::BandPass, 1400.0f, 900.0f, 0.4f, Env(0.01f, 0.15f, 0.0f, 0.02f)));
  return s.Finish(0.6f);
}

std::vector<float> Swim() {
  SfxSynth s(0x5u);
  // Bubbles: quick rising sine blips with a wobble, then a faint wash of water.
  const std::array<Voice, 3> bubbles = {
      Tone(Wave::Sine, 0.0f, 0.07f, 400.0f, 1000.0f, 1.0f, Env(0.003f, 0.06f, 0.0f, 0.008f)),
      Tone(Wave::Sine, 0.06f, 0.07f, 600.0f, 1400.0f, 0.8f, Env(0.003f, 0.06f, 0.0f, 0.008f)),
      Tone(Wave::Sine, 0.13f, 0.08f, 500.0f, 1200.0f, 0.6f, Env(0.003f, 0.07f, 0.0f, 0.008f)),
  };
  for (Voice b : bubbles) {
    b.vibratoHz = 35.0f;
    b.vibratoSemitones = 1.5f;
    s.Add(b);
  }
  s.Add(Noise(0.0f, 0.2f, Filter::LowPass, 600.0f, 400.0f, 0.15f, Env(0.02f, 0.15f, 0.0f, 0.03f)));
  return s.Finish(0.6f);
}

std::vector<float> Crunch() {
  SfxSynth s(0xC9u);
  // Irregular bright grains, each fainter: a brick breaking into smaller bits.
  struct Grain { float at, length, centre, gain; };
  constexpr std::array<Grain, 6> grains = {{{0.0f, 0.035f, 3200.0f, 1.0f},
                                            {0.027f, 0.025f, 4200.0f, 0.8f},
                                            {0.046f, 0.03f, 2600.0f, 0.7f},
                                            {0.083f, 0.02f, 3800.0f, 0.55f},
                                            {0.112f, 0.028f, 3000.0f, 0.4f},
                                            {0.155f, 0.02f, 4500.0f, 0.3f}}};
  for (const Grain& g : grains) {
    Voice v = Noise(g.at, g.length, Filter::BandPass, g.centre, g.centre * 0.8f, g.gain,
                    Env(0.0005f, g.length * 0.8f, 0.0f, 0.002f), 9000.0f);
    v.resonance = 1.2f;
    s.Add(v);
  }
  s.Add(Noise(0.0f, 0.1f, Filter::LowPass, 900.0f, 500.0f, 0.35f, Env(0.001f, 0.08f, 0.0f, 0.01f)));
  return s.Finish(0.8f);
}

std::vector<float> FootStep() {
  SfxSynth s(0xF5u);
  s.Add(Noise(0.0f, 0.06f, Filter::LowPass, 1200.0f, 500.0f, 1.0f, Env(0.003f, 0.045f, 0.0f, 0.01f)));
  s.Add(Tone(Wave::Sine, 0.0f, 0.05f, 120.0f, 70.0f, 0.4f, Env(0.002f, 0.04f, 0.0f, 0.008f)));
  return s.Finish(0.5f);
}

struct Recipe {
  std::string_view name;
  std::vector<float> (*make)();
};

constexpr std::array<Recipe, 16> kRecipes = {{
    {"coinSound", CoinSound}, {"buttStomp", ButtStomp}, {"whoosh", Whoosh},
    {"cannon", Cannon},       {"rocket", Rocket},       {"jump", Jump},
    {"punch", Punch},         {"enterCannon", EnterCannon}, {"death", Death},
    {"buttonClick", ButtonClick}, {"poof", Poof},       {"swim", Swim},
    {"crunch", Crunch},       {"footStep", FootStep},
    {"musicMenu", SfxMusic::MenuLoop}, {"musicRun", SfxMusic::RunLoop},
}};

// The loops again, made a block at a time: what a clip keeps of them.
struct LoopRecipe {
  std::string_view name;
  float (*make)(const SfxMusic::Take&, float);
};
constexpr std::array<LoopRecipe, 2> kLoops = {{{"musicMenu", SfxMusic::MenuLoop}, {"musicRun", SfxMusic::RunLoop}}};

// A loop kept at 16 bits block by block: its 32 s of floats are never alive at once.
// `loudest` is the loop's loudest sample before scaling, learnt the first time it is made.
std::shared_ptr<const AudioClip> LoopClip(const LoopRecipe& loop, float& loudest) {
  std::vector<int16_t> stored =
      AudioClip::StoredRoom(size_t(std::lround(double(SfxMusic::kLoopSeconds) * AudioClip::kSampleRate)));
  loudest = loop.make(
      [&stored](std::span<const float> block) {
        const size_t at = stored.size();
        stored.resize(at + block.size());
        AudioClip::Store(block, stored.data() + at);
      },
      loudest);
  return AudioClip::FromStored(std::string(loop.name), std::move(stored));
}

}  // namespace

std::shared_ptr<const AudioClip> SfxLibrary::Clip(const std::string& name) {
  // The effects (0.15 MB together) stay made; a music loop (2.8 MB) only while something
  // plays or holds it, so the menu's loop is not kept through a run.
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> effects;
  // A loop made again (each is dropped when nothing holds it) skips the pass for its loudest.
  struct Loop {
    std::weak_ptr<const AudioClip> clip;
    float loudest = 0.0f;
  };
  static std::map<std::string, Loop, std::less<>> loops;
  const auto loop = std::find_if(kLoops.begin(), kLoops.end(), [&](const LoopRecipe& r) { return r.name == name; });
  if (loop == kLoops.end()) {
    std::shared_ptr<const AudioClip>& clip = effects[name];
    if (!clip) clip = AudioClip::FromSamples(name, Make(name));
    return clip;
  }
  Loop& kept = loops[name];
  std::shared_ptr<const AudioClip> clip = kept.clip.lock();
  if (!clip) kept.clip = clip = LoopClip(*loop, kept.loudest);
  return clip;
}

std::vector<float> SfxLibrary::Make(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (r.name == name) return r.make();
  }
  return {};
}

const std::vector<std::string>& SfxLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& r : kRecipes) out.emplace_back(r.name);
    return out;
  }();
  return names;
}

}  // namespace sky
