/*
 * Writes two looping pieces of music as tables of notes and chords and turns them into samples
 * through SfxSynth. Each loop function sets up its instruments, walks the chord table bar by bar
 * to lay down accompaniment, then adds the tune with an echo. Score gathers these notes into
 * groups that share one rendering, and only its Render does any synthesis, so every note has to be
 * placed before it. Finished blocks go to the caller's `take`, and the loudest level before
 * scaling is returned for use in a later build.
 */
#include "presentation/SfxMusic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>

#include "presentation/SfxSynth.h"

namespace sky {
namespace {

using Voice = SfxSynth::Voice;
using Wave = SfxSynth::Wave;
using Filter = SfxSynth::Filter;
using Envelope = SfxSynth::Envelope;

// MIDI note numbers (C4 = 60); 0 is a rest.
enum : int {
  R = 0,
  E2 = 40, F2 = 41, G2 = 43, A2 = 45, C3 = 48,
  E3 = 52, F3 = 53, G3 = 55, A3 = 57, B3 = 59,
  C4 = 60, D4 = 62, E4 = 64, G4 = 67, A4 = 69, B4 = 71,
  C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84, D6 = 86,
};

// A pitch of R makes no sound in a tune but still moves time on by `steps`.
struct Note {
  int pitch;
  int steps;
};

// A chord by its root (the bass) and three tones (the arpeggio), lowest first.
struct Chord {
  int root;
  std::array<int, 3> tones;
};
// Each root lies an octave below the chord's lowest tone, so the bass stays clear of the arpeggio:
// kAm has A2 (45) under A3 (57).
constexpr Chord kC{C3, {C4, E4, G4}}, kAm{A2, {A3, C4, E4}}, kF{F2, {F3, A3, C4}}, kG{G2, {G3, B3, D4}},
    kEm{E2, {E3, G3, B3}};

template <size_t N>
constexpr int Steps(const std::array<Note, N>& line) {
  int total = 0;
  for (const Note& n : line) total += n.steps;
  return total;
}

// Notes gathered by what they sound like, so each distinct one is synthesised once.
class Score {
 public:
  explicit Score(float stepSeconds) : step_(stepSeconds) {}

  // One note of `instrument` (its pitch replaced) from step `at`, `steps` long, with the
  // instrument's release inside that length times `legato`.
  void Play(const Voice& instrument, int pitch, int at, float steps, float gain = 1.0f) {
    Voice v = instrument;
    // R leaves the instrument's own frequencies in place, which is how the drums keep their sweeps
    // or unpitched noise.
    if (pitch != R) v.fromHz = v.toHz = SfxSynth::NoteHz(pitch);
    v.length = steps * step_;
    // The key holds the instrument's address, not its settings, so an instrument must stay alive
    // and unmoved while notes are being added. Length is rounded to the nearest millisecond so
    // that tiny float differences do not split a group: 2 steps of 0.1 s at legato 0.85 give 170.
    // Gain is left out of the key, as it is applied when mixing.
    Group& g = groups_[{&instrument, pitch, static_cast<int>(v.length * 1000.0f + 0.5f)}];
    g.voice = v;
    g.starts.push_back(static_cast<float>(at) * step_);
    g.gains.push_back(gain);
  }

  // A tune from step `at`: each note held for `legato` of its steps. An echo (a softer copy
  // `echoSteps` later) gives a calm line some room.
  template <size_t N>
  int Line(const Voice& instrument, const std::array<Note, N>& notes, int at, float legato, float gain,
           int echoSteps = 0, float echoGain = 0.0f) {
    for (const Note& n : notes) {
      if (n.pitch != R) {
        Play(instrument, n.pitch, at, static_cast<float>(n.steps) * legato, gain);
        // The echo has the same pitch and length as its note, so it joins that group as one more
        // start and needs no further rendering.
        if (echoSteps > 0) Play(instrument, n.pitch, at + echoSteps, static_cast<float>(n.steps) * legato, echoGain);
      }
      // Time moves on by the full written length; legato only shortens the sound, leaving a small
      // gap before the next note.
      at += n.steps;
    }
    return at;
  }

  // Map order becomes part order, which decides both the order of summing and where in the noise
  // sequence each noise part begins.
  float Render(uint32_t seed, float loopSeconds, float peak, const SfxMusic::Take& take, float loudest) {
    std::vector<SfxSynth::Repeats> parts;
    for (const auto& [key, g] : groups_) parts.push_back({g.voice, g.starts, g.gains});
    return SfxSynth(seed).MakeLoop(parts, peak, loopSeconds, take, loudest);
  }

 private:
  // `starts` (in seconds) and `gains` are parallel: entry k of both describes one playing of
  // `voice`.
  struct Group {
    Voice voice;
    std::vector<float> starts, gains;
  };
  float step_;
  // Keyed by instrument, pitch and length in ms; a std::map keeps the mixing order fixed.
  std::map<std::tuple<const Voice*, int, int>, Group> groups_;
};

Voice Instrument(Wave wave, float gain, Envelope env, float duty = 0.5f) {
  Voice v;
  v.wave = wave;
  v.gain = gain;
  v.envelope = env;
  v.duty = duty;
  return v;
}

// Arpeggio pattern over a chord's three tones; 3 is the lowest tone an octave up.
int ArpTone(const Chord& c, int index) { return index == 3 ? c.tones[0] + 12 : c.tones[static_cast<size_t>(index)]; }

// ---- musicMenu: 16 bars of 8 eighth notes, 0.25 s each --------------------------------------

constexpr float kMenuStep = 0.25f;
constexpr int kMenuBar = 8;
constexpr std::array<Chord, 16> kMenuChords = {kC, kAm, kF, kG, kC, kAm, kF, kG,
                                               kF, kG, kEm, kAm, kF, kG, kC, kC};
constexpr std::array<Note, 54> kMenuTune = {{
    {E5, 4}, {G5, 2}, {E5, 2},          {C5, 4}, {A4, 2}, {C5, 2},
    {A4, 2}, {C5, 2}, {F5, 2}, {E5, 2}, {D5, 6}, {R, 2},
    {E5, 4}, {G5, 2}, {A5, 2},          {C6, 4}, {A5, 2}, {G5, 2},
    {A5, 2}, {G5, 2}, {F5, 2}, {E5, 2}, {D5, 4}, {B4, 2}, {D5, 2},
    {C5, 2}, {F5, 2}, {A5, 4},          {B4, 2}, {D5, 2}, {G5, 4},
    {G5, 2}, {E5, 2}, {B4, 2}, {E5, 2}, {C5, 6}, {R, 2},
    {A4, 2}, {C5, 2}, {F5, 2}, {A5, 2}, {G5, 4}, {F5, 2}, {D5, 2},
    {E5, 4}, {D5, 2}, {C5, 2},          {C5, 6}, {R, 2},
}};
// 16 bars of 8 steps make 128. A wrong note length would shift the rest of the tune against the
// chords, so it fails here at compile time.
static_assert(Steps(kMenuTune) == kMenuBar * static_cast<int>(kMenuChords.size()), "the tune fills the loop");
static_assert(kMenuStep * kMenuBar * kMenuChords.size() == SfxMusic::kLoopSeconds);

// ---- musicRun: 20 bars of 16 sixteenth notes, 0.1 s each ------------------------------------

constexpr float kRunStep = 0.1f;
constexpr int kRunBar = 16;
constexpr std::array<Chord, 20> kRunChords = {kAm, kF, kC, kG,                          // intro
                                              kAm, kF, kC, kG, kAm, kF, kC, kG,         // first tune
                                              kF, kG, kEm, kAm, kF, kG, kAm, kAm};      // second tune
constexpr std::array<Note, 78> kRunTune = {{
    {R, 64},
    {A4, 2}, {C5, 2}, {E5, 4}, {D5, 2}, {C5, 2}, {D5, 2}, {E5, 2},
    {F5, 4}, {E5, 2}, {C5, 2}, {A4, 4}, {C5, 4},
    {G5, 4}, {E5, 2}, {G5, 2}, {C6, 4}, {G5, 4},
    {B5, 2}, {A5, 2}, {G5, 4}, {D5, 6}, {R, 2},
    {A4, 2}, {C5, 2}, {E5, 4}, {A5, 4}, {G5, 2}, {E5, 2},
    {F5, 4}, {A5, 4}, {G5, 2}, {F5, 2}, {E5, 4},
    {E5, 2}, {D5, 2}, {C5, 4}, {G4, 2}, {C5, 2}, {E5, 4},
    {D5, 8}, {B4, 4}, {R, 4},
    {C6, 4}, {A5, 4}, {F5, 4}, {A5, 4},
    {B5, 4}, {G5, 4}, {D5, 4}, {G5, 4},
    {E5, 2}, {G5, 2}, {B5, 4}, {A5, 2}, {G5, 2}, {E5, 4},
    {A5, 8}, {E5, 4}, {C5, 4},
    {F5, 2}, {F5, 2}, {A5, 2}, {C6, 2}, {A5, 4}, {F5, 4},
    {G5, 2}, {G5, 2}, {B5, 2}, {D6, 2}, {B5, 4}, {G5, 4},
    {A5, 4}, {E5, 4}, {C5, 4}, {E5, 4},
    {A5, 12}, {R, 4},
}};
static_assert(Steps(kRunTune) == kRunBar * static_cast<int>(kRunChords.size()), "the tune fills the loop");
// 0.1f is slightly above a tenth, but the float product rounds to exactly 32, so the equality
// holds. A new tempo or bar count has to pass this too.
static_assert(kRunStep * kRunBar * kRunChords.size() == SfxMusic::kLoopSeconds);

}  // namespace

// The parameter type of Whole picks the overload that takes a `Take`, not this function itself.
std::vector<float> SfxMusic::MenuLoop() { return Whole(MenuLoop); }
std::vector<float> SfxMusic::RunLoop() { return Whole(RunLoop); }

std::vector<float> SfxMusic::Whole(float (*make)(const Take&, float)) {
  std::vector<float> loop;
  // A `loudest` of 0 means the level is unknown, so the synth mixes the loop twice: once to
  // measure, once to deliver.
  make([&loop](std::span<const float> block) { loop.insert(loop.end(), block.begin(), block.end()); }, 0.0f);
  return loop;
}

float SfxMusic::MenuLoop(const Take& take, float loudest) {
  const Voice tune = Instrument(Wave::Triangle, 0.6f, {0.01f, 0.2f, 0.55f, 0.12f});
  const Voice arp = Instrument(Wave::Triangle, 0.2f, {0.005f, 0.08f, 0.35f, 0.06f});
  const Voice bass = Instrument(Wave::Triangle, 0.45f, {0.01f, 0.4f, 0.5f, 0.15f});
  Score score(kMenuStep);
  for (size_t b = 0; b < kMenuChords.size(); ++b) {
    const Chord& c = kMenuChords[b];
    const int bar = static_cast<int>(b) * kMenuBar;
    score.Play(bass, c.root, bar, 3.8f);
    // The second half of the bar plays the fifth, 7 semitones above the root (C3 to G3), a little
    // softer. At 3.8 of 4 steps each bass note stops 0.05 s before the next.
    score.Play(bass, c.root + 7, bar + 4, 3.8f, 0.8f);
    constexpr std::array<int, 8> pattern = {0, 1, 2, 3, 2, 1, 2, 1};
    // Over kC the bar runs C4 E4 G4 C5 G4 E4 G4 E4.
    for (int i = 0; i < kMenuBar; ++i) score.Play(arp, ArpTone(c, pattern[static_cast<size_t>(i)]), bar + i, 0.9f);
  }
  // The echo comes 3 steps (0.75 s) later. The final C5 starts at step 120, so its echo lasts from
  // 123 to about 128.5 and wraps onto the start of the loop.
  score.Line(tune, kMenuTune, 0, 0.92f, 1.0f, 3, 0.3f);
  return score.Render(0x3E1u, kLoopSeconds, kPeak, take, loudest);
}

float SfxMusic::RunLoop(const Take& take, float loudest) {
  const Voice lead = Instrument(Wave::Square, 0.4f, {0.004f, 0.08f, 0.6f, 0.04f}, 0.25f);
  const Voice arp = Instrument(Wave::Triangle, 0.16f, {0.002f, 0.05f, 0.3f, 0.02f});
  const Voice bass = Instrument(Wave::Triangle, 0.45f, {0.003f, 0.1f, 0.55f, 0.04f});
  const Voice grit = Instrument(Wave::Square, 0.12f, {0.003f, 0.08f, 0.4f, 0.04f});
  // With sustain at 0 the drums die away by themselves after the decay, whatever length they are
  // given.
  Voice kick = Instrument(Wave::Sine, 0.5f, {0.001f, 0.14f, 0.0f, 0.02f});
  kick.fromHz = 160.0f;
  kick.toHz = 45.0f;
  Voice snare = Instrument(Wave::Noise, 0.35f, {0.001f, 0.12f, 0.0f, 0.02f});
  snare.filter = Filter::BandPass;
  snare.filterFromHz = 1900.0f;
  snare.filterToHz = 1200.0f;
  // A frequency of 0 draws a fresh noise value for each sample; a positive one would hold values
  // and sound coarser.
  snare.fromHz = snare.toHz = 0.0f;
  Voice body = Instrument(Wave::Triangle, 0.35f, {0.001f, 0.07f, 0.0f, 0.01f});
  body.fromHz = 220.0f;
  body.toHz = 150.0f;
  Voice hat = Instrument(Wave::Noise, 0.18f, {0.0005f, 0.03f, 0.0f, 0.004f});
  hat.filter = Filter::HighPass;
  hat.filterFromHz = hat.filterToHz = 7000.0f;
  hat.fromHz = hat.toHz = 0.0f;

  Score score(kRunStep);
  for (size_t b = 0; b < kRunChords.size(); ++b) {
    const Chord& c = kRunChords[b];
    const int bar = static_cast<int>(b) * kRunBar;
    for (int i = 0; i < kRunBar; i += 2) {
      const int pitch = c.root + (i % 4 == 2 ? 12 : 0);  // the bass pumps between octaves
      score.Play(bass, pitch, bar + i, 1.8f);
      score.Play(grit, pitch, bar + i, 1.6f);
      // Hits between the beats are louder than those on them. Both kinds share one 35 ms
      // rendering, since only their gain differs.
      score.Play(hat, R, bar + i, 0.35f, i % 4 == 2 ? 1.0f : 0.55f);
    }
    constexpr std::array<int, 4> pattern = {0, 1, 2, 3};
    for (int i = 0; i < kRunBar; ++i) score.Play(arp, ArpTone(c, pattern[static_cast<size_t>(i % 4)]), bar + i, 0.8f);
    for (int beat = 0; beat < kRunBar; beat += 4) score.Play(kick, R, bar + beat, 1.6f);
    // Steps 4 and 12 are the second and fourth beats. The pitched `body` sounds under the snare's
    // noise and also falls together with the kick.
    for (int beat : {4, 12}) {
      score.Play(snare, R, bar + beat, 1.4f);
      score.Play(body, R, bar + beat, 0.8f);
    }
  }
  // The tune opens with 64 steps of rest, leaving the four intro bars (6.4 s) to the
  // accompaniment.
  score.Line(lead, kRunTune, 0, 0.85f, 1.0f, 3, 0.25f);
  return score.Render(0x4E2u, kLoopSeconds, kPeak, take, loudest);
}

}  // namespace sky
