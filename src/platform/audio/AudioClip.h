#pragma once
// AudioClip: one sound as mono 16-bit samples at the mixer's rate, shared by every voice that
// plays it. Clips never change once made, so the sound thread may read them without locks.
// Sounds are made (synthesised, or decoded from a file) as floats and kept at 16 bits: half the
// room (a 32 s music loop is 2.8 MB, not 5.6), with its rounding 96 dB under full scale. A long
// sound can be made a block at a time and stored as it comes (StoredRoom, Store, FromStored).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sky {

class AudioClip {
 public:
  // The one rate every clip and the mixer use (samples per second).
  static constexpr int kSampleRate = 44100;
  // A stored sample s stands for s / kFullScale; floats are clamped to [-1, 1] and rounded to
  // the nearest step.
  static constexpr float kFullScale = 32767.0f;

  // A clip from samples already at kSampleRate (the game synthesises its effects this way).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples);
  // A clip from samples already stored (Stored of each float), for sounds made a block at a
  // time and kept at 16 bits as they come.
  static std::shared_ptr<const AudioClip> FromStored(std::string name, std::vector<int16_t> samples);
  // The stored sample of a float.
  static int16_t Stored(float sample) {
    // Clamped on the bits (the magnitude's at most 1.0's, the sign kept) and rounded to the
    // nearest step, halves away from 0, by adding a half with the sample's sign: no float
    // comparison, which the compiler must keep as a branch, so loops over samples vectorise
    // (and a branch on the sign of music is a coin toss the processor keeps losing).
    uint32_t bits;
    std::memcpy(&bits, &sample, sizeof bits);  // (std::bit_cast, which the web build's library lacks)
    bits = std::min(bits & 0x7fffffffu, 0x3f800000u) | (bits & 0x80000000u);
    float clamped;
    std::memcpy(&clamped, &bits, sizeof clamped);
    const float v = clamped * kFullScale;
    return int16_t(int(v + std::copysign(0.5f, v)));
  }
  // Stored of each of `samples` into `into` (room for as many).
  static void Store(std::span<const float> samples, int16_t* into);
  // Room for `count` stored samples, empty: a long sound stored as it is made fills it. Its
  // pages are taken from the system in one call where the system allows it (Linux), not one
  // fault each as they are first written: for a 32 s loop's 690 pages, a third less time.
  static std::vector<int16_t> StoredRoom(size_t count);
  // A clip from a .wav file, converted to mono float at kSampleRate; nullptr (and one log
  // line) when the file is missing or unreadable. The name is the file name without folders or extension.
  static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  // Sample `i` as the float it stands for.
  float sample(size_t i) const { return float(samples_[i]) / kFullScale; }
  int sampleCount() const { return int(samples_.size()); }
  // Length in seconds at pitch 1.
  float length() const { return float(samples_.size()) / float(kSampleRate); }

 private:
  AudioClip(std::string name, std::vector<int16_t> samples) : name_(std::move(name)), samples_(std::move(samples)) {}
  std::string name_;
  std::vector<int16_t> samples_;
};

}  // namespace sky
